// Any bytes as a level file, read by the game's loader without a window, and judged
// against a small model of the rules written here apart: a UTF-8 byte-order mark at
// the start is passed over; lines end at CR LF, LF or a lone CR; every line is counted; the first 1000 are seen as they
// stand (cut at 4096 characters); at most 100 become entries; an empty line is a break; a point line is cut at its
// first comma, skipping its first and last characters, and each text converts as an optionally signed number in base
// 10, 16, 2 or 8 within 32 bits, or the load stops there.
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pointquest/level_loading.h"

using namespace pointquest;

namespace {

// The model and the checks are left out of the coverage that steers the fuzzer: it
// is to find its way through the reader, not through the model, which otherwise
// costs most of each run.
#define NOT_STEERING __attribute__((no_sanitize("coverage")))

NOT_STEERING void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Kept from run to run, as are the lines seen, so that a run allocates little.
NOT_STEERING const std::vector<std::string_view>& modelLines(std::string_view bytes) {
    static std::vector<std::string_view> lines;
    lines.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

NOT_STEERING std::optional<std::int32_t> modelNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    for (const auto& [prefix, prefixBase] :
         {std::pair{"0x", 16}, {"0X", 16}, {"$", 16}, {"x", 16}, {"X", 16}, {"%", 2}, {"&", 8}}) {
        if (text.starts_with(prefix)) {
            base = prefixBase;
            text.remove_prefix(std::string_view(prefix).size());
            break;
        }
    }
    // from_chars would take a sign of its own and stop at the first stranger.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The x and y texts of a point line.
NOT_STEERING std::pair<std::string_view, std::string_view> modelCut(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return {{}, line.substr(0, line.size() - 1)};
    const std::string_view x = comma > 1 ? line.substr(1, comma - 1) : "";
    const std::string_view y = comma + 2 < line.size() ? line.substr(comma + 1, line.size() - comma - 2) : "";
    return {x, y};
}

NOT_STEERING void checkAgainstModel(std::string_view bytes, const LevelLoadResult& load, const EntryTable& x,
                                    const EntryTable& y, std::int32_t n, std::span<const std::string> seen) {
    const std::vector<std::string_view>& lines = modelLines(bytes);
    check(n >= 0 && n <= kMaxEntries, "at most 100 entries");
    check(seen.size() <= static_cast<std::size_t>(kMaxListedLines), "at most 1000 lines are seen");
    for (std::size_t i = 0; i < seen.size(); ++i)
        check(seen[i] == lines[i].substr(0, LevelFile::kLongestLine), "each line is seen as it stands");

    // Walk the model's entries as the loader must have.
    int entries = 0;
    bool stopped = false;
    for (std::size_t i = 0; i < lines.size() && entries < kMaxEntries; ++i) {
        ++entries;
        const std::string_view text = lines[i];
        if (text.empty()) {
            check(x[entries] == kBreak && y[entries] == kBreak, "an empty line is a break");
            continue;
        }
        const auto [xText, yText] = modelCut(text);
        const std::optional<std::int32_t> mx =
            text.size() > LevelFile::kLongestLine ? std::nullopt : modelNumber(xText);
        const std::optional<std::int32_t> my = mx ? modelNumber(yText) : std::nullopt;
        check(x[entries] == mx.value_or(0), "x is the converted x text, or 0 where it fails");
        check(y[entries] == my.value_or(0), "y is the converted y text, or 0 where it fails");
        if (!my) {
            stopped = true;
            break;
        }
    }
    check(n == entries, "one entry per line up to the table's end or the bad line");
    for (int i = entries + 1; i <= kMaxEntries; ++i) check(x[i] == 0 && y[i] == 0, "entries above N are cleared");
    if (stopped) {
        check(load.outcome == LevelLoadOutcome::BadLine, "a bad line stops the load");
        check(load.lineCount == entries, "the bad line is the last one read");
        check(seen.size() == static_cast<std::size_t>(entries), "lines after the bad one are not seen");
    } else {
        check(load.outcome == LevelLoadOutcome::Loaded, "a level without a bad line loads");
        check(load.lineCount == static_cast<int>(lines.size()), "every line is counted");
        check(seen.size() == std::min(lines.size(), static_cast<std::size_t>(kMaxListedLines)),
              "the first 1000 lines are seen");
    }
}

// The level is written to a file in memory, which the loader opens by its name.
int memoryFile() {
    static const int fd = memfd_create("level", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memoryFile();
    check(fd >= 0 && ftruncate(fd, 0) == 0, "the memory file is made");
    check(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size), "the level is written");

    // One file for the whole run, as the game has.
    static LevelFile file;
    file.bind("/proc/self/fd/" + std::to_string(fd));
    EntryTable x, y;
    x.fill(7);
    y.fill(7);
    std::int32_t n = 12345;
    std::string line;
    static std::vector<std::string> seenLines;
    std::size_t seenCount = 0;
    const LevelLoadResult load = readLevel(file, line, x, y, n, [&seenCount](const std::string& l) {
        if (seenCount == seenLines.size()) seenLines.emplace_back();
        seenLines[seenCount++].assign(l);
    });
    const std::span<const std::string> seen(seenLines.data(), seenCount);
    check(load.outcome != LevelLoadOutcome::FileMissing && load.outcome != LevelLoadOutcome::FileUnreadable,
          "a memory file is a regular file that can be read");

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A file with a UTF-16 mark is read as its text, which the model does not decode:
    // only its line ends and limits are checked.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        check(n >= 0 && n <= kMaxEntries, "at most 100 entries");
        check(seen.size() <= static_cast<std::size_t>(kMaxListedLines), "at most 1000 lines are seen");
        for (const std::string& l : seen)
            check(l.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
        return 0;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);  // the mark is no part of the first line
    checkAgainstModel(bytes, load, x, y, n, seen);
    return 0;
}
