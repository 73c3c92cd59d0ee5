/*
 * Keeps the ordered child lists and carries each node through entering the tree, becoming ready
 * and leaving it. Entry runs parent first, ready and exit run children first, and add_child
 * completes entry for the whole subtree before any ready(). Hooks and signals may change the tree
 * midway, so the walks go over a snapshot of weak pointers and check each child's parent again
 * before using it. Deletion, deferred calls and tweens go to the node's own tree, or to the
 * current one while it is detached.
 */
#include "platform/scene/node.h"

#include "platform/scene/scene_tree.h"
#include "platform/scene/tween.h"

#include <QTimer>
#include <algorithm>

Node::Node() = default;

Node::~Node()
{
    if (tree_) {
        // Leaving children may add or remove siblings.
        std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
        for (auto& c : kids)
            if (c && c->parent_ == this && c->tree_)
                c->propagate_exit();
        tree_->node_exiting(this, true);
        tree_ = nullptr;
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    // Children go first and one by one, so each still sees a whole parent list.
    while (!children_.empty()) {
        // Unlinking the child first keeps its destructor from erasing itself from children_, which
        // is popped here instead.
        Node* last = children_.back();
        last->parent_ = nullptr;
        children_.pop_back();
        delete last;
    }
}

void Node::add_child(Node* child)
{
    if (!child || child == this || child->parent_ == this || child->is_ancestor_of(this))
        return;
    // The old parent runs the full exit first, so a node never sits in two child lists.
    if (child->parent_)
        child->parent_->remove_child(child);
    child->parent_ = this;
    child->setParent(this);
    children_.push_back(child);
    child_entered(child);
    if (tree_) {
        child->propagate_enter(tree_);
        child->propagate_ready();
    }
    emit child_order_changed();
}

void Node::remove_child(Node* child)
{
    if (!child || child->parent_ != this)
        return;
    if (child->tree_)
        child->propagate_exit();
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
    child->setParent(nullptr);
    child_exited(child);
    emit child_order_changed();
}

void Node::move_child(Node* child, int index)
{
    if (!child || child->parent_ != this)
        return;
    // The index counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C], then
    // inserts at 2 for [B, C, A].
    index = std::clamp(index, 0, child_count() - 1);
    auto it = std::find(children_.begin(), children_.end(), child);
    const int from = int(it - children_.begin());
    if (from == index)
        return;
    children_.erase(it);
    children_.insert(children_.begin() + index, child);
    child->order_changed();
    order_changed();
    emit child_order_changed();
}

Node* Node::child(int index) const
{
    if (index < 0 || index >= child_count())
        return nullptr;
    return children_[size_t(index)];
}

int Node::index_in_parent() const
{
    if (!parent_)
        return -1;
    const auto& siblings = parent_->children_;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Node* Node::find_child(const QString& name, bool recursive) const
{
    // Direct children are all tried before any deeper search, so a near match wins over one inside
    // an earlier sibling.
    for (Node* c : children_)
        if (c->name() == name)
            return c;
    if (recursive) {
        for (Node* c : children_)
            if (Node* found = c->find_child(name, true))
                return found;
    }
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const
{
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this)
            return true;
    return false;
}

void Node::set_process(bool on) { processing_ = on; }

void Node::queue_free()
{
    if (queued_for_deletion_)
        return;
    queued_for_deletion_ = true;
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t)
        t->queue_free(this);
    else
        deleteLater();
}

void Node::call_deferred(std::function<void()> fn)
{
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t) {
        t->call_deferred(this, std::move(fn));
        return;
    }
    // With this node as the timer's context, Qt drops the call if the node is destroyed first.
    QTimer::singleShot(0, this, std::move(fn));
}

std::shared_ptr<Tween> Node::create_tween()
{
    SceneTree* t = tree_ ? tree_ : SceneTree::current();
    if (t)
        return t->create_tween(this);
    return std::make_shared<Tween>(this);
}

void Node::set_mark(const QString& key, const QVariant& value) { marks_.insert(key, value); }

QVariant Node::mark(const QString& key, const QVariant& fallback) const { return marks_.value(key, fallback); }

void Node::propagate_notification(int what)
{
    // The handler may delete this node, so children_ is read only once self is known to be alive.
    QPointer<Node> self(this);
    notification(what);
    if (!self)
        return;
    std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c && c->parent_ == this)
            c->propagate_notification(what);
}

void Node::propagate_enter(SceneTree* tree)
{
    tree_ = tree;
    entering_tree();
    enter_tree();
    emit tree_entered();
    std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
    // A child added by one of the hooks above has already entered through add_child, and the tree_
    // test keeps it from entering twice.
    for (auto& c : kids)
        if (c && c->parent_ == this && !c->tree_)
            c->propagate_enter(tree);
}

void Node::propagate_ready()
{
    std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c && c->parent_ == this && c->tree_)
            c->propagate_ready();
    // propagate_exit leaves ready_done_ set, so a node removed and added again gets enter_tree()
    // again but not ready().
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        ready();
    }
}

void Node::propagate_exit()
{
    std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c && c->parent_ == this && c->tree_)
            c->propagate_exit();
    if (!tree_)
        return;
    // tree_ stays set through the signal and both hooks, so they can still reach the tree; it is
    // cleared last.
    emit tree_exiting();
    exit_tree();
    exiting_tree();
    if (tree_)
        tree_->node_exiting(this, false);
    tree_ = nullptr;
}
