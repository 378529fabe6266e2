// The shader registry: the engine's built-ins, registration of a game's
// shaders, and what it refuses. The registry lives as long as the process
// and only grows, so each test registers under names of its own, and every
// check holds whether or not the test ran before in this process.

#include "engine/render/Shader.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"

namespace {

using engine::CullMode;
using engine::LogLevel;
using engine::Shader;
using engine::ShaderDefinition;

// Scans the whole list instead of calling Find, because Find logs an error for an unknown name and
// the callers count on finding none registered.
bool IsRegistered(const std::string& name) {
  const auto& all = Shader::All();
  return std::any_of(all.begin(), all.end(), [&](const Shader& s) { return s.name() == name; });
}

// A well-formed definition that the tests below copy and then spoil in one place. They reach the
// properties by index, so the order matters: 0 is _Color, 1 is _MainTex, 2 is _Flip.
ShaderDefinition Tinted(std::string name) {
  ShaderDefinition d;
  d.name = std::move(name);
  d.vertexSources = {"mesh.vert"};
  d.fragmentSources = {"lighting.glsl", "tinted.frag"};
  d.renderQueue = engine::RenderQueue::Transparent;
  d.cull = CullMode::Off;
  d.lit = true;
  d.properties = {engine::ColorProperty("_Color", engine::Color(0.5f, 0.25f, 1, 0.5f)),
                  engine::TextureProperty("_MainTex", engine::DefaultTexture::Clear),
                  engine::FloatProperty("_Flip", 0)};
  // Has to name one of the float properties above; _Flip qualifies, while _Color would be refused.
  d.flipCullProperty = "_Flip";
  return d;
}

TEST(ShaderTest, TheBuiltInsReadTheEnginesProperties) {
  struct Case {
    const char* shader;
    std::vector<const char*> properties;
    bool lit;
    bool transparent;
  };
  const std::vector<Case> cases = {
      {"Unlit/Color", {"_Color"}, false, false},
      {"Unlit/Texture", {"_MainTex", "_Color"}, false, false},
      {"Sprites/Default", {"_MainTex", "_Color"}, false, true},
      {"Standard/Lit", {"_Color", "_MainTex", "_Smoothness"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    const Shader* shader = Shader::Find(c.shader);
    ASSERT_NE(shader, nullptr);
    for (const char* p : c.properties) EXPECT_TRUE(shader->HasProperty(p)) << p;
    EXPECT_EQ(shader->lit(), c.lit);
    // Transparency is not a flag of its own here: a shader counts as transparent once its queue
    // reaches kTransparentQueueStart.
    EXPECT_EQ(shader->renderQueue() >= engine::RenderQueue::kTransparentQueueStart, c.transparent);
  }
  // The first is what a material without a usable shader falls back to.
  EXPECT_EQ(Shader::All().front().name(), "Unlit/Color");

  // Capturing starts only now, after the lookups that must succeed, and takes in the one error
  // that the unknown name causes.
  engine::LogCapture log;
  EXPECT_EQ(Shader::Find("Legacy/Bumped"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Legacy/Bumped'"));
}

TEST(ShaderTest, ARegisteredShaderIsFoundWithItsDefinitionAndStaysTheSame) {
  engine::LogCapture log;
  const Shader* shader = Shader::Register(Tinted("Tests/Tinted"));
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(Shader::Find("Tests/Tinted"), shader);
  // Compares against a second, separately built definition, so the match is by content and not by
  // identity.
  EXPECT_TRUE(engine::SameDefinition(shader->definition(), Tinted("Tests/Tinted")));
  EXPECT_EQ(shader->fragmentSources(), (std::vector<std::string>{"lighting.glsl", "tinted.frag"}));
  EXPECT_EQ(shader->cull(), CullMode::Off);
  EXPECT_EQ(shader->flipCullProperty(), "_Flip");

  // Registering the same again is a no-op: the same shader, no error.
  EXPECT_EQ(Shader::Register(Tinted("Tests/Tinted")), shader);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // A material made from it reads its defaults.
  engine::Material material("Tests/Tinted");
  // The material finds the shader by name, so the registration above has to come first. Its colour
  // is the default of _Color, and it is transparent because of the shader's queue.
  EXPECT_EQ(material.shader(), shader);
  EXPECT_EQ(material.color(), engine::Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_TRUE(material.isTransparent());
}

TEST(ShaderTest, ATakenNameRefusesAnotherDefinitionAndKeepsTheFirst) {
  const Shader* first = Shader::Register(Tinted("Tests/Taken"));
  ASSERT_NE(first, nullptr);

  struct Case {
    const char* what;
    std::function<void(ShaderDefinition&)> change;
  };
  // Each entry changes one thing and leaves the definition well formed, so the refusal can only
  // come from the difference. Erasing index 1, for example, drops _MainTex but keeps _Flip, which
  // flipCullProperty still needs.
  const std::vector<Case> cases = {
      {"another queue", [](ShaderDefinition& d) { d.renderQueue = engine::RenderQueue::Geometry; }},
      {"another source", [](ShaderDefinition& d) { d.fragmentSources.back() = "other.frag"; }},
      {"another default", [](ShaderDefinition& d) { d.properties[2] = engine::FloatProperty("_Flip", 1); }},
      {"another default texture",
       [](ShaderDefinition& d) { d.properties[1] = engine::TextureProperty("_MainTex", engine::DefaultTexture::White); }},
      {"one property fewer", [](ShaderDefinition& d) { d.properties.erase(d.properties.begin() + 1); }},
      {"unlit", [](ShaderDefinition& d) { d.lit = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that the changes do not pile up and each one is refused on its
    // own account.
    ShaderDefinition other = Tinted("Tests/Taken");
    c.change(other);
    // A capture per case keeps the message of an earlier refusal from satisfying this one's check,
    // since all of them expect the same text.
    engine::LogCapture log;
    EXPECT_EQ(Shader::Register(other), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Tests/Taken' is already registered with another definition"));
  }
  // After all the refusals the name still leads to the same object, with the queue and the source
  // it was first given.
  EXPECT_EQ(Shader::Find("Tests/Taken"), first);
  EXPECT_EQ(first->renderQueue(), engine::RenderQueue::Transparent);
  EXPECT_EQ(first->fragmentSources().back(), "tinted.frag");
}

TEST(ShaderTest, TheBuiltInsCannotBeRedefined) {
  const Shader* builtIn = Shader::Find("Unlit/Color");
  ASSERT_NE(builtIn, nullptr);
  // A built-in follows the same rule as a game's shader: registering an equal definition again
  // hands back the existing one.
  EXPECT_EQ(Shader::Register(builtIn->definition()), builtIn);

  // A copy, so the edit on the next line does not touch the registered definition.
  ShaderDefinition changed = builtIn->definition();
  changed.fragmentSources = {"mine.frag"};
  engine::LogCapture log;
  EXPECT_EQ(Shader::Register(changed), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Unlit/Color' is already registered"));
  EXPECT_EQ(Shader::Find("Unlit/Color")->fragmentSources(), std::vector<std::string>{"unlit_color.frag"});
}

TEST(ShaderTest, MalformedDefinitionsAreRefusedNamingTheFault) {
  // Stands in for a real texture given as a default. The case below captures it by reference, so
  // it must be declared before the table and outlive the loop.
  engine::Texture2D texture(1, 1);
  struct Case {
    const char* name;
    std::function<void(ShaderDefinition&)> change;
    const char* fault;
  };
  // The change is applied to Tinted(name), and fault is a part of the message that must appear.
  // Except for the empty one, the names are used by no other test, so a refused shader cannot be
  // mistaken for one registered elsewhere.
  const std::vector<Case> cases = {
      {"", [](ShaderDefinition&) {}, "a shader needs a name"},
      {"Tests/No vertex", [](ShaderDefinition& d) { d.vertexSources.clear(); }, "no vertex source"},
      {"Tests/No fragment", [](ShaderDefinition& d) { d.fragmentSources.clear(); }, "no fragment source"},
      {"Tests/Bare name", [](ShaderDefinition& d) { d.properties[0].name = "Color"; }, "'Color' must start with '_'"},
      {"Tests/Twice", [](ShaderDefinition& d) { d.properties.push_back(engine::FloatProperty("_Flip", 1)); },
       "'_Flip' is listed twice"},
      {"Tests/Kind", [](ShaderDefinition& d) { d.properties[0].type = engine::ShaderPropertyType::Float; },
       "'_Color' has a default of another kind"},
      {"Tests/Texture default",
       [&texture](ShaderDefinition& d) { d.properties[1].defaultValue = engine::ShaderPropertyValue::Texture(&texture); },
       "'_MainTex' has a texture as its default"},
      {"Tests/Flip missing", [](ShaderDefinition& d) { d.flipCullProperty = "_Invert"; },
       "flip-cull property '_Invert' is none of its float properties"},
      {"Tests/Flip colour", [](ShaderDefinition& d) { d.flipCullProperty = "_Color"; },
       "flip-cull property '_Color' is none of its float properties"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ShaderDefinition d = Tinted(c.name);
    c.change(d);
    engine::LogCapture log;
    EXPECT_EQ(Shader::Register(d), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << testing::PrintToString(log.Texts(LogLevel::Error));
    // The case with the empty name has nothing to quote, so only its fault text is checked.
    if (*c.name) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.name + "'"));
    }
    // A refusal must leave no trace: the registry only grows, so a half-accepted shader would stay
    // for the rest of the process.
    EXPECT_FALSE(IsRegistered(c.name));
  }
}

}  // namespace
