/*
 * Leads the won screen from the tap prompt to the customer view, and to the sale view once
 * ShowSoldView is called with a product. ResetView clears all three before each step.
 */
#include "game/screens/GameWonUI.h"

#include "engine/core/GameObject.h"
#include "foundation/scene/ObjectExtensions.h"
#include "game/sale/ClientResources.h"

void GameWonUI::SetActive(engine::Behaviour* view, bool on) {
  if (view && view->gameObject()) view->gameObject()->SetActive(on);
}

void GameWonUI::OnShown() {
  ResetView();
  if (tapToSell) tapToSell->SetActive(true);
  canTap_ = false;
  engine::Ref<GameWonUI> self(this);
  TarsinExtra::ObjectExtensions::BRIXWait(this, waitTime, false, [self] {
    if (self) self->canTap_ = true;
  });
}

void GameWonUI::ResetView() {
  if (ClientResources* clients = ClientResources::TryInstance()) clients->ResetRndSeed();
  SetActive(clientView.get(), false);
  SetActive(soldView.get(), false);
  if (tapToSell) tapToSell->SetActive(false);
}

void GameWonUI::TapToSell() {
  if (!canTap_) return;
  ResetView();
  // Opened after the reset, which switches this same view off; the other order would hide it
  // again.
  if (clientView) clientView->Open();
}

void GameWonUI::ShowSoldView(const ProductData& data) {
  ResetView();
  if (soldView) soldView->Open(data);
}
