// Zone description files: any bytes (any byte-order mark, broken UTF-16 or
// UTF-8, any line ends) decode and split into a title and a description.
#include <cstddef>
#include <cstdint>
#include <string>
#include "zonemap/description_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text = zonemap::DecodeText(bytes);
    std::string title, opis;
    zonemap::SplitDescription(text, title, opis);
    if (title.size() + opis.size() > text.size()) __builtin_trap();
    return 0;
}
