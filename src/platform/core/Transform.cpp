/*
 * Stores local values and derives world ones by walking up the parent chain on each call. Nothing
 * is cached, so moving a parent needs no update of its children, but the cost grows with depth.
 * SetParent keeps parent_ and the parent's children_ in step, and the order of children_ is the
 * sibling order.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace Pellix::Engine {

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    // Solves parent * local = world for local.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::LossyScale() const { return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_; }

Mat4 Transform::LocalToWorldMatrix() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) throw std::logic_error("Transform::SetParent would make a cycle");
    // World values and the active state are read before the links change, because they depend on
    // the old parent.
    const Vec3 pos = Position();
    const Quat rot = Rotation();
    const Vec3 scale = LossyScale();
    const bool wasActive = gameObject_->ActiveInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 keeps the world value, avoiding a division by zero.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    gameObject_->HierarchyChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject_->Name() == head) {
            if (slash == std::string_view::npos) return c;
            // If the rest of the path fails here, a later sibling of the same name is still tried.
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removed first, so index counts the other siblings: moving A to 1 in [A, B, C] gives [B, A,
    // C].
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    // This count still includes the transform itself; SetSiblingIndex clamps it to the end.
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

} // namespace Pellix::Engine
