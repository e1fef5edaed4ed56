// Validates CycloneDX JSON bills of materials with the CycloneDX project's
// own library, against the strict JSON schema of CycloneDX 1.6.
//
//   node validate.mjs FILE...
//
// Prints "valid FILE" or the schema's complaints for each file; exits 1 when
// any file is not a valid bill of materials.
import { readFile } from 'node:fs/promises'
import { Validation } from '@cyclonedx/cyclonedx-library'

const validator = new Validation.JsonStrictValidator('1.6')  // CycloneDX 1.6
let failures = 0
for (const file of process.argv.slice(2)) {
  const complaints = await validator.validate(await readFile(file, 'utf8'))
  if (complaints === null) {
    console.log(`valid ${file}`)
  } else {
    failures += 1
    console.log(`INVALID ${file}: ${JSON.stringify(complaints, null, 2)}`)
  }
}
process.exit(failures === 0 ? 0 : 1)
