#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class InputEvent;
class SceneTree;
class Tween;

// A node of the scene: owns its children in order, takes part in the frame
// (process), in input (unhandled_input) and in notifications. Weak references
// are QPointer<Node>. Deleting a node directly skips its own exit_tree(); prefer
// queue_free(), which runs the whole exit first.
class Node : public QObject {
    Q_OBJECT

public:
    enum Notification {
        NOTIFICATION_RESIZED = 1,
        NOTIFICATION_VISIBILITY_CHANGED,
        NOTIFICATION_THEME_CHANGED,
        NOTIFICATION_PAUSED,
        NOTIFICATION_RESUMED,
        NOTIFICATION_CLOSE_REQUEST,
        NOTIFICATION_GO_BACK_REQUEST,
        NOTIFICATION_WINDOW_FOCUS_IN,
        NOTIFICATION_WINDOW_FOCUS_OUT,
        NOTIFICATION_USER = 1000,
    };

    Node();
    ~Node() override;

    QString name() const { return objectName(); }
    void set_name(const QString& name) { setObjectName(name); }

    // Tree structure.
    void add_child(Node* child);
    // Constructs a child of type T and adds it; the child is complete before it enters the tree.
    template<class T, class... Args>
    T* add_new(Args&&... args)
    {
        auto* made = new T(std::forward<Args>(args)...);
        add_child(made);
        return made;
    }
    // Detaches the child (exit_tree runs); the caller owns it afterwards.
    void remove_child(Node* child);
    void move_child(Node* child, int index);
    Node* parent_node() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    int child_count() const { return int(children_.size()); }
    Node* child(int index) const;
    int index_in_parent() const;
    Node* find_child(const QString& name, bool recursive = true) const;
    template<class T>
    T* find_child_of(const QString& name, bool recursive = true) const
    {
        return qobject_cast<T*>(find_child(name, recursive));
    }
    bool is_ancestor_of(const Node* other) const;

    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_done_; }

    // Frame work.
    void set_process(bool on);
    bool is_processing() const { return processing_; }
    virtual void process(double delta) { Q_UNUSED(delta); }

    // Lifecycle hooks.
    virtual void enter_tree() { }
    virtual void ready() { }
    virtual void exit_tree() { }

    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }
    // Runs after the current frame's processing, unless this node is gone by then.
    void call_deferred(std::function<void()> fn);

    // A tween bound to this node: killed when the node leaves the tree.
    std::shared_ptr<Tween> create_tween();

    // Marks: free-form tags read by passes over the tree.
    void set_mark(const QString& key, const QVariant& value = true);
    QVariant mark(const QString& key, const QVariant& fallback = {}) const;
    bool has_mark(const QString& key) const { return marks_.contains(key); }
    void remove_mark(const QString& key) { marks_.remove(key); }
    QStringList mark_keys() const { return marks_.keys(); }

    // Notifications.
    virtual void notification(int what) { Q_UNUSED(what); }
    void propagate_notification(int what);

    // Input the controls and the root left alone; accept the event to stop it.
    virtual void unhandled_input(InputEvent& event) { Q_UNUSED(event); }
    // Every event passes here first, on the root only.
    virtual void input(InputEvent& event) { Q_UNUSED(event); }

signals:
    void tree_entered();
    void tree_exiting();
    void child_order_changed();

protected:
    virtual void child_entered(Node* child) { Q_UNUSED(child); }
    virtual void child_exited(Node* child) { Q_UNUSED(child); }
    // Called by the tree for every node entering or leaving it, before the
    // public hooks; lets subclasses keep their own bookkeeping.
    virtual void entering_tree() { }
    virtual void exiting_tree() { }
    virtual void order_changed() { }

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    SceneTree* tree_ = nullptr;
    QHash<QString, QVariant> marks_;
    bool processing_ = false;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;
};
