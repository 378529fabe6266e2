#pragma once
// The template of MediationPopup, the ad debug popup a tester opens from the
// game info popup: the ad back-end's name, the last load error, a row for
// interstitials and one for rewarded videos (each showing LOAD, a loading
// note or SHOW, as the popup's state says), a banner row (SHOW, HIDE), a
// test-suite button, the orange OK button and the cross. Binders fill and
// switch them from the popup's values whenever it reports a change. Its
// words are for testers and stay in English, as the back-end's own do.

namespace engine {
class Transform;
}
class MediationPopup;

// Built under the popup container; switched off until shown.
MediationPopup* BuildMediationPopup(engine::Transform* container);
