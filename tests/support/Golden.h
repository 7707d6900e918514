// Goldens: a record compared with an expectation written as literal text. A mismatch shows
// a line diff and then the whole record in the same literal form, ready to paste once the
// change is meant.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quobel::test {

// A golden written as R"golden(\n...)golden": the newline after the opening is layout only.
inline std::string_view golden(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return text;
}

inline std::string asGoldenLiteral(std::string_view name, std::string_view actual) {
    return "constexpr std::string_view " + std::string(name) + " = R\"golden(\n" + std::string(actual) + ")golden\";\n";
}

inline std::vector<std::string_view> goldenLines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return out;
}

// "-" expected, "+" actual, with two lines of context around each change.
inline std::string goldenDiff(std::string_view expected, std::string_view actual) {
    const auto a = goldenLines(expected), b = goldenLines(actual);
    // Longest common subsequence, from the ends.
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Line {
        char mark;
        std::string_view text;
    };
    std::vector<Line> all;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j])
            all.push_back({' ', a[i++]}), ++j;
        else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1]))
            all.push_back({'-', a[i++]});
        else
            all.push_back({'+', b[j++]});
    }
    std::string out;
    constexpr size_t kContext = 2;
    size_t shownTo = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        if (all[k].mark == ' ') continue;
        const size_t from = std::max(k >= kContext ? k - kContext : 0, shownTo);
        if (from > shownTo && !out.empty()) out += "...\n";
        size_t to = k + 1;
        while (to < all.size() && to < k + 1 + kContext && all[to].mark == ' ') ++to;
        for (size_t m = from; m < to; ++m) out += std::string(1, all[m].mark) + " " + std::string(all[m].text) + "\n";
        shownTo = std::max(shownTo, to);
    }
    return out;
}

inline void expectGolden(std::string_view name, const std::string& actual, std::string_view expected) {
    const std::string_view want = golden(expected);
    if (actual == want) return;
    ADD_FAILURE() << name << " differs (- golden, + this run):\n"
                  << goldenDiff(want, actual) << "\nThe whole record as a literal:\n"
                  << asGoldenLiteral(name, actual);
}

}  // namespace quobel::test
