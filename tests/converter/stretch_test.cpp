// Every way of converting a stretch that this processor runs, against a model of the
// whole run written pass by pass from the rule lookups: stretches cut anywhere (by the
// pass limit, the bytes at hand and the room) join up to the model's output, and each
// byte of a stretch is told by the step that the model writes it with, and its last pass
// begins where the model's does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "converter/korvu_rules.h"
#include "converter/korvu_stretch.h"

namespace {

using converter::Stretch;
using converter::StretchDone;
using converter::StretchPath;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCopyStep = 552;

struct Written {
    uint8_t byte;
    uint32_t step;
    bool operator==(const Written&) const = default;
};

// One pass of the byte loop at a 0-based position, with the guards on the input's size:
// what it writes, if anything, and where the next pass starts.
struct Pass {
    bool writes;
    Written written;
    size_t next;
};

Pass one_pass(const Bytes& input, size_t at) {
    const converter::KorvuBlock* block = converter::block_of_lead(input[at]);
    if (!block) return {true, {input[at], kCopyStep}, at + 1};
    size_t after = block->continuation_bytes;
    int second = 0x20, third = 0x20;
    if (at + after < input.size()) {
        second = input[at + 1];
        if (after == 2) third = input[at + 2];
    }
    converter::KorvuMatch match = converter::match_sequence(*block, second, third);
    if (match.output < 0) return {false, {}, at + 1};
    return {true, {static_cast<uint8_t>(match.output), match.write_step}, at + after + 1};
}

// The whole run, one pass at a time.
std::vector<Written> model_writes(const Bytes& input) {
    std::vector<Written> writes;
    for (size_t at = 0; at < input.size();) {
        Pass pass = one_pass(input, at);
        if (pass.writes) writes.push_back(pass.written);
        at = pass.next;
    }
    return writes;
}

// Which positions begin a pass of the whole run.
std::vector<bool> model_pass_starts(const Bytes& input) {
    std::vector<bool> starts(input.size());
    for (size_t at = 0; at < input.size(); at = one_pass(input, at).next) starts[at] = true;
    return starts;
}

// Every sequence that a rule takes.
std::vector<Bytes> all_sequences() {
    std::vector<Bytes> sequences;
    for (const converter::KorvuBlock& block : converter::korvu_rules)
        for (int second = 0x80; second < 0xC0; ++second)
            for (int third = 0x80; third < (block.continuation_bytes == 2 ? 0xC0 : 0x81); ++third)
                if (converter::match_sequence(block, second, third).output >= 0)
                    sequences.push_back(block.continuation_bytes == 2
                                            ? Bytes{block.lead, uint8_t(second), uint8_t(third)}
                                            : Bytes{block.lead, uint8_t(second)});
    return sequences;
}

const std::vector<Bytes>& sequences() {
    static const std::vector<Bytes> all = all_sequences();
    return all;
}

// Random bytes that favour lead bytes, continuation bytes and whole sequences.
Bytes biased_bytes(unsigned seed, size_t size) {
    std::mt19937 random(seed);
    auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    Bytes out;
    while (out.size() < size) {
        size_t kind = below(10);
        if (kind < 3) {
            const Bytes& sequence = sequences()[below(sequences().size())];
            out.insert(out.end(), sequence.begin(), sequence.end());
        } else if (kind < 5) {
            out.push_back(converter::korvu_rules[below(converter::korvu_rules.size())].lead);
        } else if (kind < 7) {
            out.push_back(static_cast<uint8_t>(0x80 + below(0x40)));
        } else if (kind < 9) {
            for (size_t n = below(70) + 1; n > 0; --n) out.push_back(static_cast<uint8_t>(0x20 + below(0x5F)));
        } else {
            out.push_back(static_cast<uint8_t>(below(256)));
        }
    }
    out.resize(size);
    return out;
}

Bytes plain_with(size_t size, size_t offset, const Bytes& inside) {
    Bytes out(size, 'x');
    std::copy(inside.begin(), inside.end(), out.begin() + offset);
    out.resize(size);
    return out;
}

struct Case {
    std::string name;
    Bytes input;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    Bytes every_sequence, back_to_back, every_value, lead_before_each;
    for (const Bytes& sequence : sequences()) {
        every_sequence.push_back('.');
        every_sequence.insert(every_sequence.end(), sequence.begin(), sequence.end());
        back_to_back.insert(back_to_back.end(), sequence.begin(), sequence.end());
    }
    for (int copy = 0; copy < 3; ++copy)
        for (int value = 0; value < 256; ++value) every_value.push_back(static_cast<uint8_t>(value));
    for (const converter::KorvuBlock& block : converter::korvu_rules)
        for (int value = 0; value < 256; ++value) lead_before_each.insert(lead_before_each.end(), {block.lead, uint8_t(value)});
    all.push_back({"every_sequence_after_a_plain_byte", every_sequence});
    all.push_back({"every_sequence_back_to_back", back_to_back});
    all.push_back({"every_byte_value", every_value});
    all.push_back({"lead_bytes_before_every_byte", lead_before_each});
    all.push_back({"lead_bytes_at_the_end", Bytes{'a', 'b', 0xC2, 0xC3, 0xC4, 0xC5, 0xD0, 0xD1, 0xE2, 0xE2, 0x80}});
    all.push_back({"plain_only", Bytes(1000, 'p')});
    // Sequences that start in every lane around the end of a 64-byte block.
    const Bytes dash{0xE2, 0x80, 0x94}, letter{0xD0, 0xB6}, dropped{0xE2, 0x80, 0x41};
    for (size_t offset = 58; offset < 70; ++offset) {
        all.push_back({"three_byte_sequence_at_" + std::to_string(offset), plain_with(200, offset, dash)});
        all.push_back({"two_byte_sequence_at_" + std::to_string(offset), plain_with(200, offset, letter)});
        all.push_back({"dropped_lead_at_" + std::to_string(offset), plain_with(200, offset, dropped)});
    }
    unsigned seed = 1;
    for (size_t size : {1, 2, 3, 5, 64, 65, 66, 67, 99, 130, 257, 4099, 65537})
        all.push_back({"biased_random_" + std::to_string(size), biased_bytes(seed++, size)});
    return all;
}

// The whole input in stretches: their pass limits, the bytes at hand (pieces read ahead)
// and their room drawn at random. Where a stretch cannot take a pass, the model's own
// pass goes in its place, as the byte loop's would. The last pass of each stretch is
// found where the model's begins.
std::vector<Written> join_stretches(StretchPath path, const Bytes& input, unsigned seed) {
    std::mt19937 random(seed);
    auto up_to = [&](size_t n) { return static_cast<size_t>(random() % (n + 1)); };
    const std::vector<Written> model = model_writes(input);
    const std::vector<bool> pass_starts = model_pass_starts(input);
    std::vector<Written> joined;
    size_t at = 0;
    Bytes output(input.size() + 64);
    while (at < input.size()) {
        size_t left = input.size() - at;
        size_t piece = std::min(left, 1 + up_to(random() % 2 ? 300 : 5000));
        Stretch stretch{input.data() + at, piece, up_to(piece + 3), piece == left, output.data(), up_to(input.size())};
        StretchDone done = converter::convert_stretch_by(path, stretch);
        EXPECT_LE(done.taken, std::min(stretch.count, stretch.pass_limit + 2));
        EXPECT_LE(done.written, stretch.room);
        std::vector<uint32_t> steps(done.taken);
        EXPECT_EQ(converter::stretch_write_steps(input.data() + at, done.taken, steps.data()), done.written);
        for (size_t index = 0; index < done.written; ++index) joined.push_back({output[index], steps[index]});
        if (joined.size() > model.size()) return joined;
        if (done.taken > 0) {
            size_t last = at + done.taken - 1;
            while (!pass_starts[last]) --last;
            EXPECT_EQ(at + converter::last_pass_start(input.data() + at, done.taken), last);
            at += done.taken;
            continue;
        }
        Pass pass = one_pass(input, at);
        if (pass.writes) joined.push_back(pass.written);
        at = pass.next;
    }
    return joined;
}

const char* path_name(StretchPath path) {
    switch (path) {
        case StretchPath::kAvx512: return "avx512";
        case StretchPath::kAvx2: return "avx2";
        case StretchPath::kSsse3: return "ssse3";
        case StretchPath::kPlain: break;
    }
    return "plain";
}

}  // namespace

// Named in test output instead of shown as bytes.
namespace converter {
void PrintTo(StretchPath path, std::ostream* out) { *out << path_name(path); }
}  // namespace converter

namespace {

class StretchPaths : public testing::TestWithParam<StretchPath> {
protected:
    void SetUp() override {
        if (!converter::stretch_path_runs(GetParam())) GTEST_SKIP() << "this processor lacks it";
    }
};

TEST_P(StretchPaths, StretchesCutAnywhereJoinUpToTheModelWithItsSteps) {
    for (const Case& each : cases()) {
        SCOPED_TRACE(each.name);
        const std::vector<Written> model = model_writes(each.input);
        for (unsigned seed = 0; seed < 12; ++seed) {
            ASSERT_EQ(join_stretches(GetParam(), each.input, seed), model) << "seed " << seed;
        }
    }
}

TEST_P(StretchPaths, OneStretchOverTheWholeInputIsTheModel) {
    for (unsigned seed = 100; seed < 400; ++seed) {
        Bytes input = biased_bytes(seed, 1 + seed * 7);
        Bytes output(input.size() + 64);
        Stretch stretch{input.data(), input.size(), input.size(), true, output.data(), input.size()};
        StretchDone done = converter::convert_stretch_by(GetParam(), stretch);
        std::vector<Written> model = model_writes(input);
        ASSERT_EQ(done.taken, input.size()) << "seed " << seed;
        ASSERT_EQ(done.written, model.size()) << "seed " << seed;
        for (size_t index = 0; index < model.size(); ++index) ASSERT_EQ(output[index], model[index].byte);
    }
}

// The same stretch stops at the same pass on every path, with the same bytes.
TEST_P(StretchPaths, StopsWhereThePlainPathStops) {
    std::mt19937 random(7);
    for (unsigned seed = 0; seed < 400; ++seed) {
        Bytes input = biased_bytes(seed, 300 + random() % 3000);
        size_t count = random() % (input.size() + 1);
        Stretch stretch{input.data(), count, random() % (count + 2), random() % 2 == 0, nullptr, random() % (count + 1)};
        Bytes wide(count + 64), plain(count + 64);
        stretch.output = wide.data();
        StretchDone by_path = converter::convert_stretch_by(GetParam(), stretch);
        stretch.output = plain.data();
        StretchDone by_plain = converter::convert_stretch_by(StretchPath::kPlain, stretch);
        ASSERT_EQ(by_path.taken, by_plain.taken) << "seed " << seed;
        ASSERT_EQ(by_path.written, by_plain.written) << "seed " << seed;
        ASSERT_TRUE(std::equal(wide.begin(), wide.begin() + by_path.written, plain.begin()));
    }
}

struct EdgeCase {
    std::string name;
    Bytes input;
    bool input_ends;
    StretchDone done;
    Bytes output;
};

// A lead byte whose continuation bytes are not at hand: left out at the input's end,
// else the stretch ends before it.
TEST_P(StretchPaths, LeadBytesAtTheEndOfWhatIsAtHand) {
    const EdgeCase edges[] = {
        {"pair_lead_last_input_ends", {'a', 0xD0}, true, {2, 1}, {'a'}},
        {"pair_lead_last_more_to_come", {'a', 0xD0}, false, {1, 1}, {'a'}},
        {"triple_lead_before_last_input_ends", {'a', 0xE2, 0x80}, true, {3, 2}, {'a', 0x80}},
        {"triple_lead_before_last_more_to_come", {'a', 0xE2, 0x80}, false, {1, 1}, {'a'}},
        {"whole_sequence_at_the_end", {'a', 0xE2, 0x80, 0x9E}, false, {4, 2}, {'a', 0xF6}},
    };
    for (const EdgeCase& edge : edges) {
        SCOPED_TRACE(edge.name);
        Bytes output(64);
        Stretch stretch{edge.input.data(), edge.input.size(), edge.input.size(), edge.input_ends, output.data(), 64};
        StretchDone done = converter::convert_stretch_by(GetParam(), stretch);
        EXPECT_EQ(done.taken, edge.done.taken);
        EXPECT_EQ(done.written, edge.done.written);
        EXPECT_EQ(Bytes(output.begin(), output.begin() + done.written), edge.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, StretchPaths,
                         testing::Values(StretchPath::kPlain, StretchPath::kSsse3, StretchPath::kAvx2, StretchPath::kAvx512),
                         [](const testing::TestParamInfo<StretchPath>& info) { return path_name(info.param); });

}  // namespace
