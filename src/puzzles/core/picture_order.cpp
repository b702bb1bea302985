/*
 * Draws pictures in random order, shuffles them in place and picks a random non-zero face.
 */
#include "puzzles/core/picture_order.h"

#include <algorithm>
#include <utility>

#include "platform/core/random.h"

namespace zorvani {

std::vector<PuzzleSprite> RandomPicturesOrder(const std::vector<PuzzleSprite>& pictures,
                                              int count) {
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(pictures.size());
    // Each picture gets a random key and sorting the keys gives the order; equal keys keep their
    // input order.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        keys.emplace_back(zv::Random::Range(0, 1 << 30), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Clamps the request: of 6 pictures, a count of 10 takes 6 and a count of -3 takes none.
    const std::size_t take =
        std::min(pictures.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::vector<PuzzleSprite> out;
    out.reserve(take);
    for (std::size_t i = 0; i < take; ++i) out.push_back(pictures[keys[i].second]);
    return out;
}

void ShuffleInPlace(std::vector<PuzzleSprite>& pictures) {
    for (int m = static_cast<int>(pictures.size()); m >= 2; --m) {
        // The upper bound is exclusive, so k may equal m - 1 and leave that picture in place.
        const int k = zv::Random::Range(0, m);
        std::swap(pictures[static_cast<std::size_t>(k)], pictures[static_cast<std::size_t>(m - 1)]);
    }
}

// With 4 faces the answer is 1 to 3; with one or none it is 0.
int RandomWrongFace(int faces) {
    // Random::Range(1, 1) answers 1, past a single face.
    return faces > 1 ? zv::Random::Range(1, faces) : 0;
}

}  // namespace zorvani
