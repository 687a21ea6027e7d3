#pragma once
// Zone description files: the first line is the zone's title, everything
// after that line's end (further line ends included) its description.
#include <string>

namespace zonemap {

// Turns the file's bytes into UTF-8: a UTF-8 byte-order mark is dropped, a
// UTF-16 one (either byte order) is decoded; without one the bytes are taken
// as UTF-8.
std::string DecodeText(const std::string& bytes);

// Splits decoded text at its first line end (a line feed, a carriage return
// and a line feed, or a lone carriage return).
void SplitDescription(const std::string& text, std::string& title, std::string& opis);

// Reads "<folder>/<number>.txt" under the assets folder; false (with the
// engine's log line) when the file cannot be read.
bool ReadDescription(const std::string& folder, int number, std::string& title, std::string& opis);

}  // namespace zonemap
