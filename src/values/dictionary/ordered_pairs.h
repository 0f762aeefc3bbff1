#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "values/dictionary/key_search.h"

namespace vell {

// Pairs in the order of their keys, in a weight-balanced tree. Pairs are reached, added and removed
// by index; only Search compares keys. So the application's comparison never runs in the middle of
// a change, and cannot damage the tree by contradicting itself.
template <typename Holder>
class OrderedPairs {
 public:
  OrderedPairs() = default;
  OrderedPairs(const OrderedPairs& other) : mRoot(Copy(other.mRoot)) {}
  OrderedPairs(OrderedPairs&&) noexcept = default;
  OrderedPairs& operator=(OrderedPairs&&) noexcept = default;

  size_t Count() const { return SizeOf(mRoot); }

  Pair<Holder>& At(size_t index) const {
    Node* node = mRoot.get();
    while (index != SizeOf(node->child[kLeft])) node = Descend(*node, index).get();
    return node->pair;
  }

  // `less(a, b)` gives nothing to abandon the search, as it must when it has changed these pairs.
  template <typename Key, typename Less>
  std::optional<KeyPlace> Search(Key key, Less less) const {
    size_t index = 0;
    const Node* candidate = nullptr;
    for (const Node* node = mRoot.get(); node;) {
      const std::optional<bool> isBefore = less(node->pair.key.Get(), key);
      if (!isBefore) return std::nullopt;
      if (*isBefore) {
        index += SizeOf(node->child[kLeft]) + 1;
      } else {
        candidate = node;
      }
      node = node->child[*isBefore ? kRight : kLeft].get();
    }
    const std::optional<bool> isAfter = candidate ? less(key, candidate->pair.key.Get()) : true;
    if (!isAfter) return std::nullopt;
    return KeyPlace{index, !*isAfter};
  }

  // Adds the pair, or gives its value to the key that was found. False when memory runs out.
  bool Put(KeyPlace place, Pair<Holder> pair) {
    if (place.found) {
      At(place.index).value = std::move(pair.value);
      return true;
    }
    Link node(new (std::nothrow) Node{std::move(pair)});
    if (!node) return false;
    Attach(mRoot, place.index, std::move(node));
    return true;
  }

  Pair<Holder> Take(size_t index) { return std::move(Detach(mRoot, index)->pair); }

 private:
  struct Node;
  using Link = std::unique_ptr<Node>;

  struct Node {
    Pair<Holder> pair;
    size_t size = 1;
    Link child[2];
  };

  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  // One side may weigh this many times the other.
  static constexpr size_t kMaxImbalance = 3;
  // An inner grandchild that weighs this many times the outer one takes two rotations.
  static constexpr size_t kDoubleRotationRatio = 2;

  static size_t SizeOf(const Link& node) { return node ? node->size : 0; }
  static size_t WeightOf(const Link& node) { return SizeOf(node) + 1; }

  static void Recount(Node& node) {
    node.size = SizeOf(node.child[kLeft]) + 1 + SizeOf(node.child[kRight]);
  }

  // The side on which the index lies, which becomes an index within that side.
  static Link& Descend(Node& node, size_t& index) {
    const size_t leftSize = SizeOf(node.child[kLeft]);
    if (index <= leftSize) return node.child[kLeft];
    index -= leftSize + 1;
    return node.child[kRight];
  }

  // Puts the child on that side in its parent's place.
  static void Lift(Link& top, int side) {
    Link lifted = std::move(top->child[side]);
    top->child[side] = std::move(lifted->child[1 - side]);
    Recount(*top);
    lifted->child[1 - side] = std::move(top);
    Recount(*lifted);
    top = std::move(lifted);
  }

  static void Rebalance(Link& top) {
    Recount(*top);
    const int side = SizeOf(top->child[kLeft]) > SizeOf(top->child[kRight]) ? kLeft : kRight;
    Link& heavy = top->child[side];
    if (WeightOf(heavy) <= kMaxImbalance * WeightOf(top->child[1 - side])) return;
    if (WeightOf(heavy->child[1 - side]) >= kDoubleRotationRatio * WeightOf(heavy->child[side])) {
      Lift(heavy, 1 - side);
    }
    Lift(top, side);
  }

  static void Attach(Link& top, size_t index, Link node) {
    if (!top) {
      top = std::move(node);
      return;
    }
    Link& side = Descend(*top, index);
    Attach(side, index, std::move(node));
    Rebalance(top);
  }

  // Gives a node without children that holds the pair at the index.
  static Link Detach(Link& top, size_t index) {
    Link detached;
    if (index != SizeOf(top->child[kLeft])) {
      Link& side = Descend(*top, index);
      detached = Detach(side, index);
    } else if (top->child[kRight]) {
      detached = Detach(top->child[kRight], 0);
      std::swap(detached->pair, top->pair);
    } else {
      return std::exchange(top, Link(std::move(top->child[kLeft])));
    }
    Rebalance(top);
    return detached;
  }

  static Link Copy(const Link& node) {
    if (!node) return nullptr;
    return Link(
        new Node{node->pair, node->size, {Copy(node->child[kLeft]), Copy(node->child[kRight])}});
  }

  Link mRoot;
};

}  // namespace vell
