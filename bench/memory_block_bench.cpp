/*
 * Shows whether appending stays cheap as a block grows, by making equally many 8-byte appends to
 * one long block and to ten shorter ones.
 */
#include "bench/comparison.h"
#include "standin/memory_blocks.h"
#include "vell/memory_block.h"

namespace bench {
namespace {

using namespace standin;

// Since 1 x 2,000,000 equals 10 x 200,000, a cost that rose with the block's length would show in
// the ratio.
Workload FillBlocks(int blockCount, int appendsToEach) {
  return [=](benchmark::State& state) {
    const Object piece = NewBlock("8 bytes.");
    for (auto _ : state) {
      for (int i = 0; i < blockCount; ++i) {
        const Object block = NewBlock("");
        for (int j = 0; j < appendsToEach; ++j) MemoryBlock_AppendMemoryBlock(block, piece);
      }
    }
  };
}

const Comparison kGrowth("append to a MemoryBlock 2,000,000 times", FillBlocks(1, 2'000'000),
                         "200,000 times, to ten blocks", FillBlocks(10, 200'000), 1.5);

}  // namespace
}  // namespace bench
