// Rich text: any string parses into runs, and revealing it letter by letter
// never breaks it.
#include <cstddef>
#include <cstdint>
#include <string>
#include "engine/core/richtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string s(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseRichText(s);
    int n = engine::RichVisibleLength(s);
    if (n < 0) __builtin_trap();
    (void)engine::RichPlain(s);
    for (int v : {0, 1, n / 2, n, n + 5}) (void)engine::ParseRichText(engine::RichReveal(s, v));
    engine::Color c;
    (void)engine::ParseColorName(s, c);
    return 0;
}
