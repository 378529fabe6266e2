#pragma once
// The consent screen's look, built under a canvas (1080 x 1920 reference
// units): a cream page with a white rounded card, a title and a message,
// a big accent "accept" button and a quieter "deny" button, all texts
// localised ("Consent/Title", "Consent/Message", "Consent/Accept",
// "Consent/Deny"). The page blocks touches to what lies under it.
//
// The object holding GDPRScreen stays switched on; its screenRoot (the page)
// starts hidden, for the launcher to Show when consent has to be asked.

namespace engine {
class Transform;
}
class GDPRScreen;
class RippleButton;

struct GDPRScreenParts {
  GDPRScreen* screen = nullptr;
  RippleButton* accept = nullptr;
  RippleButton* deny = nullptr;
};

GDPRScreenParts BuildGDPRScreen(engine::Transform* canvas);
