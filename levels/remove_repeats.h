#pragma once
// Removes repeated entries, keeping first occurrences, with one quirk that
// level records and the board's moving list both rely on: when the repeat
// just removed sat at position 1 while the scan was at position 0, the scan
// of position 0 ends there. So [A, B, A, A] -> [A, B], but
// [A, A, B, A] -> [A, B, A] and [A, A, A] -> [A, A]; a later pass removes
// what remains.
#include <cstddef>
#include <vector>

namespace puzzle {

template <class T>
void RemoveRepeats(std::vector<T>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size();) {
            if (v[i] == v[j]) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                if (i == 0 && j == 1) break;
            } else {
                ++j;
            }
        }
    }
}

}  // namespace puzzle
