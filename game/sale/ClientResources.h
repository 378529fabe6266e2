#pragma once
// ClientResources: the customers' portraits, the asset "ClientResources"
// (assets/ClientResources.json): "clients" names the pictures (asset names
// such as "Clients/client_0"), "rndSeed" the text that shuffles them.
//
// Sprites have no loader of their own: the asset names textures, which
// Resources loads and keeps, and this catalogue makes one whole-texture
// sprite per picture and owns it. A portrait's name is the last part of its
// asset name ("client_0").
//
// Customer i of a sale gets the portrait at position i (wrapped) of the
// portraits ordered by StringUtils::FastHash(rndSeed + name), ascending: the
// same customer keeps the same face within one seed, and ResetRndSeed
// (a new identifier) reshuffles them. No portraits means no portrait (null).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/JsonReader.h"

class ClientResources {
 public:
  static constexpr const char* AssetName = "ClientResources";

  std::vector<engine::Sprite*> clients;  // owned by this catalogue, see sprites_
  std::string rndSeed;                   // a fresh identifier when the asset has none

  // The asset, loaded on first use and kept by Resources; null after an
  // error naming the file and the field.
  static ClientResources* TryInstance();
  // As TryInstance; a load failure is logged and stops the program.
  static ClientResources& Instance();

  // The portrait at position index (wrapped, negatives too) of the seeded
  // order; null when there are no portraits.
  engine::Sprite* GetRandomClient(int index) const;
  // A uniformly random portrait; null when there are none.
  engine::Sprite* GetRandomClient() const;
  // A new seed (TarsinExtra::GUIDAttribute::Generate), so a new shuffle.
  void ResetRndSeed();

  // The portrait's name, the key of its place in the order.
  static std::string NameOf(const engine::Sprite* portrait);

  // Makes the portraits of these textures (names from the textures' asset
  // names); used by the loader, and by tests that build a catalogue.
  void SetPortraits(const std::vector<engine::Texture2D*>& textures, const std::vector<std::string>& names);

 private:
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

// "clients": picture names, not empty, each one a picture that loads;
// "rndSeed": optional text.
void ReadAsset(engine::JsonReader& in, ClientResources& out);
