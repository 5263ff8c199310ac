/*
 * Keeps a blob near a caster and fades it by height. ShadowCaster makes the blob in Start; while
 * showing, Update moves it, measures the distance and passes that to Shadow, which turns it into
 * alpha. A show request made before Start is kept in isShow and applied when the blob is made.
 */
#include "character/Shadow.h"

#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"

namespace Pellix::Specials {

void Shadow::SetShadowDistance(float distance) {
    Engine::MeshRenderer* r = renderer.Get();
    if (!r) return;
    const float span = minMaxDistance.y - minMaxDistance.x;
    // With range (0, 2) and distance 0.5, t is 0.25 and alpha becomes 0.75 x 0.5 = 0.375. An empty
    // range turns into a hard step at its start.
    const float t = span != 0 ? Engine::Mathf::Clamp01((distance - minMaxDistance.x) / span) : (distance > minMaxDistance.x ? 1.0f : 0.0f);
    Engine::Color c = r->GetMaterial().GetColor("_BaseColor");
    c.a = (1.0f - t) * shadowAlpha;
    r->GetMaterial().SetColor("_BaseColor", c);
}

void ShadowCaster::Make() {
    if (shadow || shadowPrefab.empty()) return;
    Engine::GameObject* object = Engine::Templates::Instantiate(shadowPrefab);
    Engine::Transform& t = object->GetTransform();
    t.SetPosition(GetTransform().Position() + shadowOffset);
    t.SetRotation(Engine::Quat::Identity());
    t.SetLocalScale(shadowSize);
    shadow = object->GetComponent<Shadow>();
    if (Shadow* s = shadow.Get(); s && customDistanceRange) s->SetDistanceRange(distanceRange);
    object->SetActive(isShow);
}

void ShadowCaster::Start() { Make(); }

void ShadowCaster::SetShow(bool show) {
    isShow = show;
    // A disabled caster only stores the flag; OnEnable applies it later.
    if (Shadow* s = shadow.Get()) s->GetGameObject().SetActive(show && IsActiveAndEnabled());
}

void ShadowCaster::Update() {
    Shadow* s = shadow.Get();
    if (!isShow || !s) return;
    Engine::Transform& t = s->GetTransform();
    t.SetPosition(GetTransform().Position() + shadowOffset);
    const Engine::GameObject* target = targetShadow.Get();
    const float y = target ? target->GetTransform().Position().y : GetTransform().Position().y;
    const float d = y + 0.2f - t.Position().y;
    s->SetShadowDistance(d);
    const bool shown = s->GetGameObject().ActiveSelf();
    // Hides the blob once the measured height is more than 0.2 below it; at exactly 0 the state
    // stays as it was.
    if (d < 0 && shown) s->GetGameObject().SetActive(false);
    else if (d > 0 && !shown) s->GetGameObject().SetActive(true);
}

void ShadowCaster::OnEnable() {
    if (Shadow* s = shadow.Get()) s->GetGameObject().SetActive(isShow);
}

void ShadowCaster::OnDisable() {
    if (Shadow* s = shadow.Get()) s->GetGameObject().SetActive(false);
}

void ShadowCaster::OnDestroy() {
    if (Shadow* s = shadow.Get()) Engine::GameObject::Destroy(&s->GetGameObject());
}

} // namespace Pellix::Specials
