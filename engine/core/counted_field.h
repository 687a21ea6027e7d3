#pragma once
// A plain value that counts its assignments in `*Counter`, so that a reader
// watching many such values sees at once that one of them may have changed
// without comparing them all.
#include <cstdint>

namespace engine {

template <class T, uint64_t* Counter>
class CountedField {
 public:
    CountedField() = default;
    CountedField(const T& v) : v_(v) {}
    CountedField(const CountedField&) = default;
    CountedField& operator=(const T& v) {
        v_ = v;
        ++*Counter;
        return *this;
    }
    CountedField& operator=(const CountedField& o) { return *this = o.v_; }
    template <class U>
    CountedField& operator+=(const U& u) {
        return *this = static_cast<T>(v_ + u);
    }
    template <class U>
    CountedField& operator-=(const U& u) {
        return *this = static_cast<T>(v_ - u);
    }
    template <class U>
    CountedField& operator*=(const U& u) {
        return *this = static_cast<T>(v_ * u);
    }
    template <class U>
    CountedField& operator/=(const U& u) {
        return *this = static_cast<T>(v_ / u);
    }
    operator T() const { return v_; }
    T value() const { return v_; }

 private:
    T v_{};
};

}  // namespace engine
