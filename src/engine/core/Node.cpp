/*
 * Resolves the layout of a tree of named nodes, edits and searches that tree, and links components
 * to their scene. Each node is owned by one list, its parent's children or the scene's roots, and
 * the sibling, reparenting and path code all work on those lists. Layout is recomputed from the
 * root down on each request. Changes of activity, enabling and destruction are passed on to the
 * scene, and routines go to the scene's runner.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ad {

RectFrame ResolveRect(const RectTransform& t, const RectFrame& parent) {
    // Along one axis, with a parent 200 wide at x 0 and scale 2: anchors 0 to 1, sizeDelta -20,
    // pivot 0.5, anchoredPosition 5 and localScale 0.5 give size 180 and pivotLocal 105. The
    // scaled size is 90, so minLocal is 60, and the world rect starts at 120 and is 180 wide with
    // its pivot at 210.
    const Vec2 aMin = t.anchorMin * parent.localSize;
    const Vec2 aMax = t.anchorMax * parent.localSize;
    const Vec2 span = aMax - aMin;
    const Vec2 size = span + t.sizeDelta;
    // In the parent's unscaled space, measured from its bottom-left corner.
    const Vec2 pivotLocal = aMin + span * t.pivot + t.anchoredPosition;
    const Vec2 scaledSize = size * t.localScale;
    const Vec2 minLocal = pivotLocal - scaledSize * t.pivot;

    RectFrame f;
    // Children lay out against the unscaled size; scale reaches them through f.scale alone, so it
    // is not applied twice.
    f.localSize = size;
    f.scale = parent.scale * t.localScale;
    const Vec2 origin = parent.rect.min();
    const Vec2 worldMin = origin + minLocal * parent.scale;
    const Vec2 worldSize = scaledSize * parent.scale;
    f.rect = Rect{worldMin.x, worldMin.y, worldSize.x, worldSize.y};
    f.pivot = origin + pivotLocal * parent.scale;
    return f;
}

namespace detail {
// Slot through which AddComponent hands the node to the Component constructor, so derived
// constructors can already use node(). The guard restores the former value, which lets one
// component's constructor add another.
Node*& ConstructingNode() {
    static Node* node = nullptr;
    return node;
}
}  // namespace detail

// --- Component -------------------------------------------------------------------------

Component::Component() : node_(detail::ConstructingNode()) {}

Component::~Component() {
    // The scene tears components down before freeing them; this only catches one made
    // while its node was already going.
    if (node_) node_->scene().Forget(this);
}

Scene& Component::scene() const {
    return node_->scene();
}

const Time& Component::time() const {
    return node_->scene().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) node_->scene().Refresh(this);
}

bool Component::destroyPending() const {
    return removePending_ || (node_ && node_->destroyPending());
}

bool Component::CanStartRoutine() const {
    // These refusals are silent; an inactive node is the one case logged.
    if (!node_ || tornDown_ || removePending_ || node_->destroyPending()) return false;
    if (!node_->activeInHierarchy()) {
        log::Error("Routine not started: " + node_->Path() + " is inactive");
        return false;
    }
    return true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!CanStartRoutine()) return {};
    return scene().routines().Start(this, std::move(routine));
}

// Makes no check of its own: the callable overload of StartRoutine checks before it invokes the
// callable. `keep` owns that callable, whose captures the routine may still use after it suspends.
RoutineHandle Component::StartRoutineKept(Routine routine, std::shared_ptr<void> keep) {
    return scene().routines().Start(this, std::move(routine), std::move(keep));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (node_) scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (node_) scene().routines().StopAll(this);
}

// --- Node ------------------------------------------------------------------------------

Node::Node(Scene* scene, std::string name, Node* parent)
    : scene_(scene), name_(std::move(name)), parent_(parent) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    // A child made under a node already being destroyed shares its fate.
    doomed_ = parent && parent->doomed_;
}

Node::~Node() {
    // Components first: they may look at their children while they go.
    components_.clear();
    children_.clear();
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::CreateChild(std::string name) {
    return scene_->CreateNode(std::move(name), this);
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
    return parent_ ? parent_->children_ : scene_->RootsOf();
}

void Node::SetParent(Node* parent, int index) {
    if (parent == parent_) {
        // With the same parent, the default index -1 leaves the order alone instead of moving the
        // node last.
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    if (parent && parent->scene_ != scene_) {
        log::Error("Cannot move " + Path() + " under " + parent->Path() + ": another scene");
        return;
    }
    // IsChildOf is true for the node itself, so this also refuses making a node its own parent.
    if (parent && parent->IsChildOf(this)) {
        log::Error("Cannot move " + Path() + " under its own child " + parent->Path());
        return;
    }
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership leaves the list before the erase, which would otherwise destroy this node.
    // Siblings() depends on parent_, so the old list must be found before parent_ changes and the
    // new one after.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    auto& to = Siblings();
    const auto size = static_cast<int>(to.size());
    const int at = (index < 0 || index > size) ? size : index;
    to.insert(to.begin() + at, std::move(self));
    // Moving under a doomed parent dooms the node too; moving out of one does not clear the mark.
    if (parent && parent->doomed_ && !doomed_) scene_->MarkDoomed(this);
    scene_->OnActivityChanged(this);
}

int Node::siblingIndex() const {
    const auto& sib = Siblings();
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& sib = Siblings();
    const int from = siblingIndex();
    const int last = static_cast<int>(sib.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from < 0 || from == to) return;
    if (from < to) {
        // Only the range between the two places shifts: in A B C D, moving 0 to 2 gives B C A D,
        // and moving 3 to 1 gives A D B C.
        std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
    } else {
        std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
    }
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

namespace {

// Matches one name per level and recurses on the rest. A trailing slash is ignored, since "Body/"
// leaves an empty rest, but an empty path finds nothing.
Node* FindIn(const std::vector<std::unique_ptr<Node>>& list, std::string_view path) {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& n : list) {
        if (n->name() != head) continue;
        if (rest.empty()) return n.get();
        // Keep looking past a namesake whose subtree lacks the rest.
        if (Node* found = FindIn(n->children(), rest)) return found;
    }
    return nullptr;
}

std::string_view StripLeadingSlash(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

}  // namespace

Node* Node::Find(std::string_view path) const {
    return FindIn(children_, StripLeadingSlash(path));
}

// The first name must be a root's, so a result of Path() can be looked up here, though among
// namesakes the first match is returned.
Node* Scene::Find(std::string_view path) const {
    return FindIn(roots_, StripLeadingSlash(path));
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

void Node::SetActive(bool active) {
    // Compares the node's own flag, so a change under an inactive ancestor is still recorded and
    // reported.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->OnActivityChanged(this);
}

// Nothing is cached: each call walks up to the root, so its cost grows with depth.
RectFrame Node::frame() const {
    RectFrame parentFrame;
    if (parent_) {
        parentFrame = parent_->frame();
    } else {
        const Rect root = scene_->rootRect();
        parentFrame.rect = root;
        parentFrame.pivot = root.center();
        parentFrame.localSize = root.size();
    }
    return ResolveRect(rect_, parentFrame);
}

Vec2 Node::localPosition() const {
    Vec2 parentSize;
    Vec2 parentPivot{0.5f, 0.5f};
    if (parent_) {
        parentSize = parent_->frame().localSize;
        parentPivot = parent_->rect_.pivot;
    } else {
        parentSize = scene_->rootRect().size();
    }
    // Same pivot formula as ResolveRect, then measured from the parent's pivot. In a 200x100
    // parent with a centred pivot, anchors at 0 and anchoredPosition (10, 20) give (-90, -30).
    const Vec2 aMin = rect_.anchorMin * parentSize;
    const Vec2 span = (rect_.anchorMax - rect_.anchorMin) * parentSize;
    const Vec2 pivotLocal = aMin + span * rect_.pivot + rect_.anchoredPosition;
    return pivotLocal - parentSize * parentPivot;
}

void Node::SetLocalPosition(Vec2 p) {
    // anchoredPosition is added unscaled into localPosition, so shifting it by the difference
    // lands exactly on p, up to rounding, whatever the anchors.
    rect_.anchoredPosition += p - localPosition();
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    // Listed before it is registered, so code run by Register can already find it with
    // GetComponent.
    components_.push_back(std::move(c));
    scene_->Register(raw);
}

}  // namespace ad
