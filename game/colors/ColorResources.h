#pragma once
// ColorResources: the catalogue of colour sets, the asset "ColorResources"
// (assets/ColorResources.json), sets in display order, the first being the
// default. Loading it (Instance) runs Init once: the first set becomes the
// default and is marked owned, and every set numbers its colours.
//
// The selected colour lives in the preference store: the set's id under
// "_COLORCURRENT_SET_" ("" for none) and the colour's index under
// "_COLORCURRENT_INDEX_" (0 when missing). The next level starts with it.
//
// The catalogue is kept by Resources for the life of the engine; the
// pointers handed out (sets, colours) stay valid as long as it does.

#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/colors/ColorData.h"
#include "game/colors/ColorSet.h"

class ColorResources {
 public:
  static constexpr const char* AssetName = "ColorResources";
  static constexpr std::string_view KeyCurrentSet = "_COLORCURRENT_SET_";
  static constexpr std::string_view KeyCurrentIndex = "_COLORCURRENT_INDEX_";

  // A set and one of its colours; both null for no selection.
  struct Selection {
    ColorSet* set = nullptr;
    const ColorData* color = nullptr;
    explicit operator bool() const { return set != nullptr; }
  };

  std::vector<ColorSet> colorSets;  // not empty in a loaded asset

  // The catalogue (a test's, when one is installed), loaded on first use
  // with Init run once; null after an error naming the file and the field.
  static ColorResources* TryInstance();
  // As TryInstance; when the catalogue cannot be loaded the error is logged
  // and the program stops: painting needs a colour.
  static ColorResources& Instance();
  // Installs a catalogue in the running engine in place of the asset (null
  // removes it). It is not owned; Init is not run for it.
  static void SetInstanceForTests(ColorResources* catalogue);

  // First set: IsDefault and owned. Every set: SetupIndex. Nothing to do
  // for an empty catalogue.
  void Init();
  bool initialized() const { return initialized_; }

  // The set whose id is the stored one (first match) with its colour at
  // the stored index clamped into the set; no selection when no set has
  // that id.
  Selection SelectedColor();
  // No set stores "" and 0; otherwise the set's id and the colour's index
  // in that set (found by address: a colour of the set's own array), -1
  // when the colour is not one of the set's.
  void SetSelectedColor(const ColorSet* set, const ColorData* color);
  void SetSelectedColor(Selection selection) { SetSelectedColor(selection.set, selection.color); }

  // The first set whose id is this one; null when none.
  ColorSet* FindSet(std::string_view id);
  // The first set marked IsDefault (the first set once Init ran); null when
  // none. With no selection stored (a fresh install) a level paints with
  // this set's first colour.
  ColorSet* DefaultSet();

 private:
  bool initialized_ = false;
};

// Field "colorSets": not empty; ids unique among the sets.
void ReadAsset(engine::JsonReader& in, ColorResources& out);
