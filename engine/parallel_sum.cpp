#include "engine/parallel_sum.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include "engine/chunk_units.h"
#include "engine/sum_kernels.h"

// How it works. While somma stays inside one binade [2^f, 2^(f+1)) with one
// sign, fl(s + t) is s + t rounded to a whole number of the binade's units
// w, so a run of additions comes down to adding whole numbers, in any order.
// The passes are cut in chunks of 4096, and the chunks in batches that go
// through three stages. First, in order, each chunk gets a guess of the
// binade and sign somma will have when it begins, followed on from the last
// somma known. Then, on all cores, the chunks' terms (valore * passo) are
// computed and rounded to units of the guessed binade, the positive and the
// negative ones summed apart. Last, in order again, each chunk's units are
// added to somma when somma really is in the guessed binade and every
// partial sum provably stays at least one unit inside it. A term half-way
// between two units rounds the partial sum to even, so a chunk with such
// ties has two totals, for an even and for an odd start, and the parity of
// somma picks one. A wrong guess costs the units once more; a chunk that
// cannot go whole (a binade crossed, somma zero or tiny) is added term by
// term, as the plain loop does.

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChunk = 4096;
constexpr int kBatchChunks = 16;
constexpr auto kProgressEvery = std::chrono::milliseconds(50);

template <int F>
void fillTerms(const CounterPlan& plan, std::int64_t from, int n, const Exponents& e,
               double passo, double* out) {
    std::size_t p = plan.pieceOf(from);
    int done = 0;
    while (done < n) {
        const CounterPiece& c = plan.pieces[p++];
        const std::int64_t k0 = from + done - c.pass;
        const int m = static_cast<int>(std::min<std::int64_t>(n - done, c.count - k0));
        if (c.step == 0) {
            out[done] = integrand<F>(c.first, e) * passo;
        } else {
            kernels().counterTerms[F - 1](c.first + static_cast<double>(k0) * c.step, c.step, c.unit, m,
                                          e, passo, out + done);
        }
        done += m;
    }
}

// A run of consecutive chunks that travels through the pipeline as one.
struct Batch {
    std::int64_t first = 0;  // its first pass, 0-based
    std::int64_t passes = 0;
    int count = 0;           // chunks
    bool skipped = false;    // not computed: the sum was stopped or had ended
    // Taken only when first needed, and never cleared: formula 1 rarely
    // needs it at all.
    std::unique_ptr<double[]> terms;
    std::vector<Chunk> chunks;

    Chunk& chunk(int c) { return chunks[static_cast<std::size_t>(c)]; }
    int size(int c) const {
        return static_cast<int>(std::min<std::int64_t>(kChunk, passes - std::int64_t{c} * kChunk));
    }
    double* termsOf(int c) {
        if (!terms) terms.reset(new double[static_cast<std::size_t>(kBatchChunks) * kChunk]);
        return terms.get() + std::int64_t{c} * kChunk;
    }
};

template <int F>
class Run {
public:
    Run(const CounterPlan& plan, const Exponents& e, Numbers& numbers, const SumControl& control)
        : plan_(plan), e_(e), numbers_(numbers), control_(control), passo_(numbers.passo),
          s_(numbers.somma), known_{numbers.somma, 0, 0, 0} {}

    // Three stages: in order, batches are cut and given their guesses; in
    // parallel, their terms and units are computed; in order again, they are
    // added to somma. A bounded number of batches is in flight at a time.
    SumOutcome operator()() {
        tokens_ = static_cast<std::size_t>(2 * std::max(1, tbb::this_task_arena::max_concurrency()));
        ring_.resize(tokens_);
        lastReport_ = Clock::now();
        // Two chunks alone first, so that the guesses of the others start
        // from a known somma and trend.
        pipeline(std::min<std::int64_t>(plan_.passes, 2 * kChunk));
        pipeline(plan_.passes);

        if (ended_) return out_;
        if (done_ < plan_.passes) throw Stopped();
        out_.passes = plan_.passes;
        keep(plan_.passes - 1);
        if (plan_.stuck)
            out_.failure = SumFailure{Reason::CounterStuck, plan_.passes, plan_.zAt(plan_.passes - 1)};
        return out_;
    }

private:
    // Runs the batches up to the pass 'limit'.
    void pipeline(std::int64_t limit) {
        tbb::parallel_pipeline(
            tokens_,
            tbb::make_filter<void, Batch*>(tbb::filter_mode::serial_in_order,
                [&](tbb::flow_control& fc) -> Batch* {
                    if (next_ >= limit || ended_.load() || stopRaised()) {
                        fc.stop();
                        return nullptr;
                    }
                    Batch& b = ring_[cut_++ % tokens_];
                    b.first = next_;
                    b.passes = std::min<std::int64_t>(kBatchChunks * kChunk, limit - next_);
                    next_ += b.passes;
                    prepare(b);
                    return &b;
                }) &
            tbb::make_filter<Batch*, Batch*>(tbb::filter_mode::parallel,
                [&](Batch* b) {
                    b->skipped = ended_.load() || stopRaised();
                    if (!b->skipped)
                        for (int c = 0; c < b->count; ++c)
                            computeChunk(*b, c);
                    return b;
                }) &
            tbb::make_filter<Batch*, void>(tbb::filter_mode::serial_in_order,
                [&](Batch* b) {
                    if (ended_.load() || broken_) return;
                    if (b->skipped) {
                        broken_ = true;  // every later batch is dropped too
                        return;
                    }
                    if (apply(*b)) {
                        ended_ = true;
                        return;
                    }
                    done_ = b->first + b->passes;
                    report();
                }));
    }

    // What the last stage last knew of somma, for the first stage's guesses.
    struct Known {
        double somma;
        std::int64_t at;  // passes done
        double trend;     // about the last chunk's sum
        double change;    // about how much the chunks' sums change from one to the next
    };

    bool stopRaised() const { return control_.stop && control_.stop->load(std::memory_order_relaxed); }

    // The binade of somma at each chunk's start, guessed before the terms
    // exist: somma moves on by about the last chunk's sum per chunk.
    void prepare(Batch& b) {
        b.count = static_cast<int>((b.passes + kChunk - 1) / kChunk);
        b.chunks.assign(static_cast<std::size_t>(b.count), Chunk{});
        Known k;
        {
            std::lock_guard<std::mutex> lock(knownMutex_);
            k = known_;
        }
        // The chunks' sums follow a straight line from the last ones known.
        const auto ahead = static_cast<double>((b.first - k.at) / kChunk);
        double guess = k.somma + ahead * k.trend + ahead * (ahead - 1) / 2 * k.change;
        double next = k.trend + ahead * k.change;
        for (Chunk& ch : b.chunks) {
            guessBinade(ch, guess);
            guess += next;
            next += k.change;
        }
    }

    // Adds a batch's chunks to somma in order; true when a pass failed.
    bool apply(Batch& b) {
        int upTo = b.count;  // chunks before the first failing pass
        for (int c = 0; c < b.count; ++c)
            if (b.chunk(c).bad >= 0) { upTo = c; break; }

        for (int c = 0; c < upTo; ++c) {
            Chunk& ch = b.chunk(c);
            // Terms that are all ±0 leave a non-zero somma, and +0, as they are.
            if (ch.allZero && !(s_ == 0 && std::signbit(s_))) continue;
            if (addInUnits(ch, s_)) continue;
            store(b.first + std::int64_t{c} * kChunk, b.size(c), b.termsOf(c), ch);
            // A wrong guess: the units again, in somma's real binade.
            const int sign = ch.sign, binade = ch.binade;
            guessBinade(ch, s_);
            if (ch.sign != 0 && (ch.sign != sign || ch.binade != binade)) {
                ch.units = kernels().unitSums(b.termsOf(c), b.size(c), ch.scale());
                addTies(b.termsOf(c), b.size(c), ch);
                if (addInUnits(ch, s_)) continue;
            }
            if (plain(b, c, b.size(c))) return true;
        }
        if (upTo < b.count) {
            const int bad = b.chunk(upTo).bad;
            if (plain(b, upTo, bad)) return true;
            const std::int64_t pass = b.first + std::int64_t{upTo} * kChunk + bad;
            const double z = plan_.zAt(pass);
            out_.passes = pass + 1;
            out_.failure = SumFailure{reasonOf(diagnose<F>(z, e_)), pass + 1, z};
            keep(pass - 1);
            return true;
        }
        std::lock_guard<std::mutex> lock(knownMutex_);
        const double last = b.chunk(b.count - 1).estimate;
        const double change = b.count > 1 ? (last - b.chunk(0).estimate) / (b.count - 1) : 0;
        known_ = {s_, b.first + b.passes, last, std::isfinite(change) ? change : 0};
        return false;
    }

    void report() {
        if (!control_.progress) return;
        const auto now = Clock::now();
        if (now - lastReport_ < kProgressEvery) return;
        lastReport_ = now;
        control_.progress(done_);
    }

    // The terms of chunk c, or only their units, and what else the last
    // stage needs of them.
    void computeChunk(Batch& b, int c) const {
        const std::int64_t from = b.first + std::int64_t{c} * kChunk;
        const int n = b.size(c);
        Chunk& ch = b.chunk(c);
        // Formula 1 is cheap enough to compute again in the rare chunk whose
        // terms are needed one by one; keeping them all costs more.
        ch.stored = !(F == 1 && ch.sign != 0 && reciprocal(from, n, ch.scale(), nullptr, ch.units));
        if (ch.stored) {
            fillTerms<F>(plan_, from, n, e_, passo_, b.termsOf(c));
            if (ch.sign != 0) ch.units = kernels().unitSums(b.termsOf(c), n, ch.scale());
        }
        if (ch.sign != 0) {
            const bool finite = std::isfinite(ch.units.pos) && std::isfinite(ch.units.neg);
            if (!finite || ch.units.ties != 0) store(from, n, b.termsOf(c), ch);
            if (!finite) ch.bad = firstNonFinite(b.termsOf(c), n);
            else addTies(b.termsOf(c), n, ch);
            ch.estimate = (ch.units.pos + ch.units.neg) / ch.scale();
        } else {
            const RoughSums rough = kernels().roughSums(b.termsOf(c), n);
            if (!std::isfinite(rough.sum) || !std::isfinite(rough.abs)) ch.bad = firstNonFinite(b.termsOf(c), n);
            ch.estimate = rough.sum;
            ch.allZero = rough.abs == 0;
        }
    }

    // Formula 1's terms and units by the vector kernel, when the n passes
    // from 'from' lie in one run of the counter.
    bool reciprocal(std::int64_t from, int n, double scale, double* t, UnitSums& units) const {
        const CounterPiece& piece = plan_.pieces[plan_.pieceOf(from)];
        if (piece.step == 0 || from + n > piece.pass + piece.count) return false;
        const double first = piece.first + static_cast<double>(from - piece.pass) * piece.step;
        units = kernels().reciprocalUnits(first, piece.step, piece.unit, n, passo_, scale, t);
        return true;
    }

    // Makes sure the chunk's terms are in t.
    void store(std::int64_t from, int n, double* t, Chunk& ch) const {
        if (ch.stored) return;
        UnitSums ignored;
        if (!reciprocal(from, n, 1.0, t, ignored)) fillTerms<F>(plan_, from, n, e_, passo_, t);
        ch.stored = true;
    }

    // The first n terms of chunk c added one by one; true on an overflow.
    bool plain(Batch& b, int c, int n) {
        const double* t = b.termsOf(c);
        double s = s_;
        for (int i = 0; i < n; ++i) {
            s = t[i] + s;
            if (!std::isfinite(s)) [[unlikely]] {
                s_ = s;
                const std::int64_t pass = b.first + std::int64_t{c} * kChunk + i;
                out_.passes = pass + 1;
                out_.failure = SumFailure{Reason::Overflow, pass + 1, plan_.zAt(pass)};
                keep(pass);
                return true;
            }
        }
        s_ = s;
        return false;
    }

    // Leaves the numbers as the plain loop leaves them after the 0-based pass.
    void keep(std::int64_t pass) {
        numbers_.somma = s_;
        if (pass < 0) return;
        numbers_.valore = integrand<F>(plan_.zAt(pass), e_);
        numbers_.termine = numbers_.valore * passo_;
    }

    const CounterPlan& plan_;
    const Exponents e_;
    Numbers& numbers_;
    const SumControl& control_;
    const double passo_;

    std::size_t tokens_ = 0;  // batches in flight at most
    std::vector<Batch> ring_;
    std::int64_t next_ = 0;   // the next batch's first pass
    std::size_t cut_ = 0;     // batches cut so far
    std::atomic<bool> ended_{false};  // a pass failed
    bool broken_ = false;             // a batch was skipped: the sum was stopped
    // Owned by the last stage.
    double s_;
    std::int64_t done_ = 0;
    SumOutcome out_;
    Clock::time_point lastReport_;
    // Passed from the last stage to the first.
    std::mutex knownMutex_;
    Known known_;
};

}  // namespace

template <int F>
SumOutcome sumParallel(const CounterPlan& plan, const Exponents& e, Numbers& numbers,
                       const SumControl& control) {
    return Run<F>(plan, e, numbers, control)();
}

template SumOutcome sumParallel<1>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<2>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<3>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<4>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<5>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<6>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<7>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);
template SumOutcome sumParallel<8>(const CounterPlan&, const Exponents&, Numbers&, const SumControl&);

}  // namespace engine
