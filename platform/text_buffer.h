// Text of any length, ended by a NUL, for the names and messages the
// programs hold: a std::string without its library. The C++ containers
// report a size beyond their reach with exception classes that bring the
// whole string library, over 100 KB, into every Windows program; this keeps
// its characters in memory from malloc, and ends the program, as an uncaught
// exception would, when none is left.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

template <typename Char>
class BasicText {
public:
    BasicText() = default;
    BasicText(const Char* text) { append(text); }  // as a string literal converts to std::string
    BasicText(const BasicText& other) { append(other.c_str(), other.size()); }
    BasicText(BasicText&& other) noexcept { swap(other); }
    BasicText& operator=(BasicText other) noexcept {
        swap(other);
        return *this;
    }
    ~BasicText() { std::free(text_); }

    const Char* c_str() const { return text_ != nullptr ? text_ : &nothing_; }
    Char* data() { return text_ != nullptr ? text_ : &nothing_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    BasicText& append(const Char* text, std::size_t count) {
        reserve(size_ + count);
        std::memcpy(text_ + size_, text, count * sizeof(Char));
        text_[size_ += count] = Char{};
        return *this;
    }
    BasicText& append(const Char* text) {
        std::size_t count = 0;
        while (text[count] != Char{}) ++count;
        return append(text, count);
    }
    BasicText& operator+=(const Char* text) { return append(text); }
    void push_back(Char c) { append(&c, 1); }
    // Shortens the text, or lengthens it with NUL characters (room to fill).
    void resize(std::size_t count) {
        reserve(count);
        std::memset(text_ + size_, 0, (count > size_ ? count - size_ : 0) * sizeof(Char));
        text_[size_ = count] = Char{};
    }
    bool operator==(const BasicText& other) const {
        return size_ == other.size_ && std::memcmp(c_str(), other.c_str(), size_ * sizeof(Char)) == 0;
    }
    bool operator!=(const BasicText& other) const { return !(*this == other); }

private:
    void reserve(std::size_t count) {
        if (count < capacity_) return;
        std::size_t capacity = capacity_ * 2 > count + 1 ? capacity_ * 2 : count + 1;
        Char* text = static_cast<Char*>(std::realloc(text_, capacity * sizeof(Char)));
        if (text == nullptr) std::abort();
        text_ = text;
        capacity_ = capacity;
    }
    void swap(BasicText& other) noexcept {
        std::swap(text_, other.text_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    Char* text_ = nullptr;  // size_ characters and a NUL; nullptr while nothing was put in
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;  // characters text_ has room for, its NUL included
    Char nothing_ = Char{};     // what an empty text shows
};

using Text = BasicText<char>;

}  // namespace platform
