#!/usr/bin/env python3
"""Builds the signed package with a throwaway certificate and holds it to
what signing promises:

- a CA and a code-signing certificate made with openssl, the certificate's
  password in a file;
- the win32 package built with them in a folder of its own;
- every program in the ZIP verifies against that CA (osslsigncode verify);
- the build record names the signer's subject and SHA-256 fingerprint;
- the password stands in no file of the build folder (CMake's cache, the
  build files and logs), in the build's output or in the package;
- a signed program runs under Wine;
- scripts/check-release accepts the signed ZIP against the unsigned build,
  and refuses it with one byte of one program changed.

  check_signing.py --source DIR --unsigned ZIP --wine WINE64   (WINEPREFIX from the environment)"""
import argparse
import pathlib
import secrets
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import under_wine  # noqa: E402

SIGNER = "/CN=Orvex Test Signer/O=Orvex Test"
CHANGED_PROGRAM = "hexpeek.exe"


def openssl(*args, folder):
    subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)


def make_certificates(folder):
    """A throwaway CA and a code-signing certificate it issued, in signer.pfx with
    its password in password.txt; returns the password."""
    password = secrets.token_hex(16)
    (folder / "password.txt").write_text(password + "\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Orvex Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", folder=folder)
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "signer.key", "-out", "signer.csr", "-subj", SIGNER,
            folder=folder)
    (folder / "signer.cnf").write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                                       "extendedKeyUsage=codeSigning\n")
    openssl("x509", "-req", "-in", "signer.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "signer.pem", "-days", "2", "-extfile", "signer.cnf", folder=folder)
    openssl("pkcs12", "-export", "-out", "signer.pfx", "-inkey", "signer.key", "-in", "signer.pem",
            "-passout", "file:password.txt", folder=folder)
    return password


def fingerprint(certificate):
    text = subprocess.run(["openssl", "x509", "-noout", "-fingerprint", "-sha256", "-in", str(certificate)],
                          check=True, capture_output=True, text=True).stdout
    return text.strip().split("=", 1)[1]


def build_signed(source, folder):
    """Configures and builds the signed win32 package in folder; returns its ZIP and what the build printed."""
    build, packages = folder / "build", folder / "packages"
    said = b""
    for command in (["cmake", "--preset", "win32", "-B", str(build), "-DBUILD_TESTING=OFF",
                     f"-DSUITE_PACKAGE_DIR={packages}", f"-DSUITE_SIGNING_PFX={folder / 'signer.pfx'}",
                     f"-DSUITE_SIGNING_PASSWORD_FILE={folder / 'password.txt'}"],
                    ["cmake", "--build", str(build), "--target", "package", "--verbose"]):
        run = subprocess.run(command, cwd=source, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        said += run.stdout
        if run.returncode != 0:
            sys.exit(f"FAIL the signed build: {' '.join(command)}\n{run.stdout.decode(errors='replace')[-3000:]}")
    return next(packages.glob("*.zip")), said


def leak_problems(password, folder, said, package):
    """Where the password shows: the build folder's files, the build's output, the package."""
    secret = password.encode()
    problems = [f"the password is in {path}" for path in sorted((folder / "build").rglob("*"))
                if path.is_file() and secret in path.read_bytes()]
    if secret in said:
        problems.append("the password is in the build's output")
    with zipfile.ZipFile(package) as archive:
        problems += [f"the password is in the package's {name}" for name in archive.namelist()
                     if secret in archive.read(name)]
    return problems


def signature_problems(folder, package):
    problems = []
    with zipfile.ZipFile(package) as archive:
        programs = [name for name in archive.namelist() if name.endswith(".exe")]
        record = archive.read(next(name for name in archive.namelist() if name.endswith("/BUILDINFO.txt")))
        for name in programs:
            program = folder / pathlib.Path(name).name
            program.write_bytes(archive.read(name))
            check = subprocess.run(["osslsigncode", "verify", "-CAfile", str(folder / "ca.pem"), "-in", str(program)],
                                   capture_output=True, text=True)
            if check.returncode != 0:
                problems.append(f"{name}: no signature that verifies: {check.stdout[-300:]}{check.stderr[-300:]}")
    if len(programs) != 9:
        problems.append(f"the package holds {len(programs)} programs, not 9")
    wanted = [b"Signer: O=Orvex Test,CN=Orvex Test Signer",
              f"Signer-SHA256: {fingerprint(folder / 'signer.pem')}".encode()]
    problems += [f"the build record lacks {line!r}" for line in wanted if line + b"\r\n" not in record]
    return problems


def run_problems(wine, folder):
    """A signed program of the package, run under Wine."""
    run = subprocess.run(under_wine.command(wine, str(folder / "clockit.exe"), "-V"), cwd=folder,
                         capture_output=True, timeout=120)
    return [] if run.stdout.startswith(b"clockit Version ") else [f"signed clockit.exe -V printed {run.stdout!r}"]


def with_byte_changed(package, changed):
    """A copy of package in which one byte in the middle of one program differs."""
    with zipfile.ZipFile(package) as original, zipfile.ZipFile(changed, "w", zipfile.ZIP_DEFLATED) as copy:
        for info in original.infolist():
            data = original.read(info)
            if info.filename.endswith("/" + CHANGED_PROGRAM):
                data = data[:len(data) // 2] + bytes([data[len(data) // 2] ^ 1]) + data[len(data) // 2 + 1:]
            copy.writestr(info, data)


def check_release_problems(source, package, unsigned, changed):
    problems = []
    accepted = subprocess.run([str(source / "scripts" / "check-release"), "--built", str(unsigned), str(package)],
                              capture_output=True, text=True)
    if accepted.returncode != 0:
        problems.append(f"check-release refused the signed package:\n{accepted.stdout}")
    with_byte_changed(package, changed)
    refused = subprocess.run([str(source / "scripts" / "check-release"), "--built", str(unsigned), str(changed)],
                             capture_output=True, text=True)
    if refused.returncode == 0 or f"DIFFERS  {package.stem}/{CHANGED_PROGRAM}" not in refused.stdout:
        problems.append(f"check-release did not refuse a changed {CHANGED_PROGRAM}:\n{refused.stdout}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the sources' top folder")
    parser.add_argument("--unsigned", required=True, type=pathlib.Path, help="the unsigned win32 package")
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="orvex-signed-") as name:
        folder = pathlib.Path(name)
        password = make_certificates(folder)
        package, said = build_signed(options.source, folder)
        problems = leak_problems(password, folder, said, package)
        problems += signature_problems(folder, package)
        problems += run_problems(options.wine, folder)
        problems += check_release_problems(options.source, package, options.unsigned, folder / "changed.zip")
    for problem in problems:
        print("FAIL " + problem)
    if not problems:
        print("ok   the signed package verifies, keeps its password, runs, and is the unsigned build once unsigned")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
