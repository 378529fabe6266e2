/*
 * Builds the customers' portraits from named textures and picks among them in a seeded order.
 * ReadAsset loads the textures, SetPortraits wraps them in sprites, and the seed is settled last.
 * A customer's face then depends on the seed, the portrait names and the customer's index alone,
 * so it can be asked for repeatedly without storing the choice.
 */
#include "game/sale/ClientResources.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/ranges/GUIDAttribute.h"
#include "foundation/utils/ArrayExtensions.h"

namespace {

// "Clients/client_0" gives "client_0"; a name without a slash comes back whole.
std::string LastPart(const std::string& assetName) {
  const std::size_t slash = assetName.find_last_of('/');
  return slash == std::string::npos ? assetName : assetName.substr(slash + 1);
}

}  // namespace

ClientResources* ClientResources::TryInstance() { return engine::Resources::Load<ClientResources>(AssetName); }

ClientResources& ClientResources::Instance() {
  if (ClientResources* catalogue = TryInstance()) return *catalogue;
  engine::Debug::LogError("ClientResources: the customers' portraits cannot be loaded");
  std::abort();
}

std::string ClientResources::NameOf(const engine::Sprite* portrait) { return portrait ? portrait->name() : ""; }

engine::Sprite* ClientResources::GetRandomClient(int index) const {
  if (clients.empty()) return nullptr;  // no customer faces: none, not a modulo by zero
  const std::string seed = rndSeed;
  // Asking for as many portraits as there are yields all of them in seeded order, not a sample.
  const auto ordered = TarsinExtra::ArrayExtensions::GetRandom(
      clients, static_cast<int>(clients.size()),
      [&seed](engine::Sprite* const& portrait) -> std::optional<std::string> { return seed + NameOf(portrait); });
  // With five portraits, index 7 wraps to position 2 and index -1 to position 4.
  return TarsinExtra::ArrayExtensions::GetRepeat(ordered, index);
}

engine::Sprite* ClientResources::GetRandomClient() const { return TarsinExtra::ArrayExtensions::GetRandom(clients); }

void ClientResources::ResetRndSeed() { rndSeed = TarsinExtra::GUIDAttribute::Generate(); }

void ClientResources::SetPortraits(const std::vector<engine::Texture2D*>& textures,
                                   const std::vector<std::string>& names) {
  // The raw pointers in clients point at sprites that sprites_ owns, so both lists are emptied
  // together. Pointers handed out earlier end here too.
  clients.clear();
  sprites_.clear();
  for (std::size_t i = 0; i < textures.size(); ++i) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(textures[i]);
    if (!sprite) continue;  // logged by Create
    // Indexed by i and not by the number of sprites made, so a skipped texture does not shift the
    // names of those after it.
    sprite->SetName(i < names.size() ? LastPart(names[i]) : std::string());
    clients.push_back(sprite.get());
    sprites_.push_back(std::move(sprite));
  }
}

void ReadAsset(engine::JsonReader& in, ClientResources& out) {
  std::vector<std::string> names;
  in.FieldNonEmpty("clients", names);
  const engine::JsonReader list = in.Member("clients");
  std::vector<engine::Texture2D*> textures(names.size(), nullptr);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) list.Element(i).Fail("must name a picture");
    list.Element(i).Read(textures[i]);  // fails naming the picture that does not load
  }
  out.SetPortraits(textures, names);
  in.Optional("rndSeed", out.rndSeed);
  // An asset without a seed gets a new one at each load, so its faces are shuffled differently
  // from run to run.
  if (out.rndSeed.empty()) out.ResetRndSeed();
}
