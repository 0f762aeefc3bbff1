/*
 * Compares the stack bounds that CurrentThreadStackBounds finds with those that pthread reports,
 * for the calling thread, a second thread and processes with various stack limits.
 * BoundsWithStackLimit forks for each limit, so that the test process keeps its own; the child
 * measures both ways and sends the answers back through a pipe.
 */
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

#include "core/exception/stack_crawl.h"

namespace test {
namespace {

using vell::CurrentThreadStackBounds;
using vell::StackBounds;

// The top and the size.
using Bounds = std::array<uint64_t, 2>;

Bounds Pair(StackBounds bounds) { return {bounds.top, bounds.size}; }

Bounds FromThreadAttributes() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return {};
  void* bottom = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  // pthread gives the lowest address, so the top is that plus the size.
  return {reinterpret_cast<uint64_t>(bottom) + size, size};
}

// Ours, then the thread attributes', for the main thread of a copy of this process whose stack has
// that soft limit, or its hard limit if that is lower.
std::array<Bounds, 2> BoundsWithStackLimit(rlim_t limit) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    rlimit current = {};
    getrlimit(RLIMIT_STACK, &current);
    current.rlim_cur = std::min(limit, current.rlim_max);
    std::array<Bounds, 2> answers = {};
    if (setrlimit(RLIMIT_STACK, &current) == 0) {
      answers = {Pair(CurrentThreadStackBounds()), FromThreadAttributes()};
    }
    const bool isWhole = write(channel[1], &answers, sizeof answers) == sizeof answers;
    // Leaves without running the exit handlers and buffered output that the child inherited from
    // the test process.
    _exit(isWhole ? 0 : 1);
  }
  // With this end still open, a child that died before writing would leave the read below waiting
  // for good.
  close(channel[1]);
  std::array<Bounds, 2> answers = {};
  const bool isWhole = read(channel[0], &answers, sizeof answers) == sizeof answers;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return isWhole ? answers : std::array<Bounds, 2>{};
}

TEST(StackBounds, AreThoseOfTheThreadAttributes) {
  EXPECT_EQ(Pair(CurrentThreadStackBounds()), FromThreadAttributes());
  std::thread([] { EXPECT_EQ(Pair(CurrentThreadStackBounds()), FromThreadAttributes()); }).join();

  const rlim_t kMebibyte = 1 << 20;
  const auto page = static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  // The second limit is no multiple of the page size, so both sides must round it alike.
  for (const rlim_t limit : {kMebibyte, 8 * kMebibyte + 3, 64 * kMebibyte, 64 * kMebibyte + page,
                             rlim_t{RLIM_INFINITY}}) {
    SCOPED_TRACE(limit);
    const auto [ours, attributes] = BoundsWithStackLimit(limit);
    // If the child fails, both answers are zeros and would compare equal.
    EXPECT_NE(ours[1], 0u);
    EXPECT_EQ(ours, attributes);
  }
}

}  // namespace
}  // namespace test
