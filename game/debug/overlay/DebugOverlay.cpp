/*
 * Draws the debug panel with Dear ImGui over the game window and passes button presses to the
 * DebugUI on the same object. Enabling installs the overlay; the first Draw starts ImGui, and each
 * successful Draw runs one whole ImGui frame. Buttons give their handler to Press, and Update
 * later calls the one in pending_, outside the drawing. The ImGui context survives disabling and
 * ends in StopDrawing, with started_ telling whether it exists.
 */
#include "game/debug/overlay/DebugOverlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/debug/overlay/DebugUI.h"

namespace {

constexpr float kReferenceHeight = 1920;
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Turns 0 to 255 channels into ImGui's 0 to 1 range: 255 gives 1 and 74 about 0.29. Alpha is
// already in that range.
ImVec4 Rgb(int r, int g, int b, float a = 1) { return ImVec4(r / 255.f, g / 255.f, b / 255.f, a); }

// The game's look: a cream card, dark brown text, warm orange buttons.
void ApplyStyle(float scale) {
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 14;
  style.FrameRounding = 10;
  style.WindowBorderSize = 0;
  style.WindowPadding = ImVec2(14, 12);
  style.FramePadding = ImVec2(12, 8);
  style.ItemSpacing = ImVec2(10, 10);
  // Multiplies the sizes set above, so it must follow them: a scale of 2 turns the window rounding
  // of 14 into 28.
  style.ScaleAllSizes(scale);
  ImVec4* colors = style.Colors;
  colors[ImGuiCol_Text] = Rgb(74, 46, 24);
  colors[ImGuiCol_WindowBg] = Rgb(255, 248, 232, 0.96f);
  colors[ImGuiCol_TitleBg] = Rgb(240, 214, 170);
  colors[ImGuiCol_TitleBgActive] = Rgb(240, 214, 170);
  colors[ImGuiCol_TitleBgCollapsed] = Rgb(240, 214, 170);
  colors[ImGuiCol_FrameBg] = Rgb(255, 255, 255);
  colors[ImGuiCol_FrameBgHovered] = Rgb(255, 240, 220);
  colors[ImGuiCol_FrameBgActive] = Rgb(255, 236, 210);
  colors[ImGuiCol_Button] = Rgb(255, 196, 120);
  colors[ImGuiCol_ButtonHovered] = Rgb(255, 176, 90);
  colors[ImGuiCol_ButtonActive] = Rgb(240, 150, 60);
  colors[ImGuiCol_TextSelectedBg] = Rgb(255, 196, 120, 0.6f);
}

void LoadFont(float pixels) {
  ImGuiIO& io = ImGui::GetIO();
  for (const char* file : kFontFiles) {
    std::error_code error;
    // The file is tested first because ImGui asserts on a font file it cannot open. The error_code
    // overload makes a failed lookup count as false instead of throwing.
    if (std::filesystem::is_regular_file(file, error) && io.Fonts->AddFontFromFileTTF(file, pixels)) return;
  }
  ImFontConfig config;
  config.SizePixels = pixels;
  io.Fonts->AddFontDefault(&config);
}

bool IsMouseEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL ||
         type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

bool IsKeyEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

}  // namespace

void DebugOverlay::OnEnable() { engine::WindowOverlay::Install(this); }

void DebugOverlay::OnDisable() {
  engine::WindowOverlay::Uninstall(this);
  // Drops a press still waiting, so it does not run when the overlay is enabled again.
  pending_ = nullptr;
}

void DebugOverlay::OnDestroy() {
  // Uninstalled before the context goes, so that no window callback is left pointing at this
  // object.
  engine::WindowOverlay::Uninstall(this);
  StopDrawing();
}

void DebugOverlay::Update() {
  if (!pending_) return;
  const Handler handler = pending_;
  // Cleared before the call: clearing afterwards would wipe a press queued by the handler itself.
  pending_ = nullptr;
  if (DebugUI* ui = GetComponent<DebugUI>()) (ui->*handler)();
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
  // Until the first successful Draw there is no ImGui context to receive events.
  if (!started_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui works out its capture flags frame by frame, so the answer reflects the panel as last
  // drawn.
  const ImGuiIO& io = ImGui::GetIO();
  if (IsMouseEvent(event.type)) return io.WantCaptureMouse;
  if (IsKeyEvent(event.type)) return io.WantCaptureKeyboard || io.WantTextInput;
  return false;
}

bool DebugOverlay::StartDrawing(SDL_Window* window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's place is the template's, not a file's
  io.LogFilename = nullptr;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // Sized to the window as the game's layout is: 1 at 540 x 960.
  const float perReference = static_cast<float>(std::max(height, 1)) / kReferenceHeight;
  // At a window height of 960 perReference is 0.5: the font gets half of textSize, and the style a
  // scale of 0.5 * 2 = 1.
  LoadFont(textSize * perReference);
  ApplyStyle(perReference * 2);
  if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext())) {
    ImGui::DestroyContext();
    return false;
  }
  // A failure undoes what has been started so far, in reverse, because started_ is still false and
  // StopDrawing would do nothing.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  started_ = true;
  return true;
}

void DebugOverlay::StopDrawing() {
  if (!started_) return;
  started_ = false;
  // The back ends shut down before the context they work with is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void DebugOverlay::Draw(SDL_Window* window) {
  DebugUI* ui = GetComponent<DebugUI>();
  if (!ui || failed_) return;
  if (!started_ && !StartDrawing(window)) {
    // Remembered, so a failed start is tried and logged once rather than at every Draw.
    failed_ = true;
    engine::Debug::LogError("DebugOverlay: the window overlay could not start; the debug panel stays hidden", this);
    return;
  }
  // The back ends go first: they supply the display size and input that ImGui::NewFrame uses.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawPanel(*ui);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::Row(const char* left, Handler leftHandler, const char* right, Handler rightHandler) {
  // Two buttons and the gap between them fill the row: 310 wide with a spacing of 10 gives 150
  // each.
  const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
  if (ImGui::Button(left, ImVec2(half, 0))) Press(leftHandler);
  ImGui::SameLine();
  if (ImGui::Button(right, ImVec2(half, 0))) Press(rightHandler);
}

void DebugOverlay::DrawPanel(DebugUI& ui) {
  const ImGuiIO& io = ImGui::GetIO();
  // Below the cash counter and the bars at the top, over the back wall,
  // where the screens keep their own controls clear.
  const float width = io.DisplaySize.x * 0.62f;
  // The pivot (0.5, 0) centres the panel and pins its top edge: in a 540 x 960 window the top is
  // at 168.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.175f), ImGuiCond_Always,
                          ImVec2(0.5f, 0));
  ImGui::SetNextWindowSize(ImVec2(width, 0), ImGuiCond_Always);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  if (!ImGui::Begin("Debug", nullptr, flags)) {
    // ImGui requires End after every Begin, even one that returned false.
    ImGui::End();
    return;
  }
  // Fills an empty box from playLevelInput, leaving the buffer's last byte for the terminator,
  // which copy does not write. Text the user deletes stays deleted, since that edit empties
  // playLevelInput too.
  if (level_[0] == '\0' && !ui.playLevelInput.empty())
    ui.playLevelInput.copy(level_.data(), std::min(ui.playLevelInput.size(), level_.size() - 1));
  const float button = ImGui::CalcTextSize("Play").x + ImGui::GetStyle().FramePadding.x * 4;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - button - ImGui::GetStyle().ItemSpacing.x);
  // CharsDecimal also lets signs and a point through, so playLevelInput need not be a whole
  // number.
  if (ImGui::InputTextWithHint("##level", "Level", level_.data(), level_.size(), ImGuiInputTextFlags_CharsDecimal))
    ui.playLevelInput = level_.data();
  ImGui::SameLine();
  if (ImGui::Button("Play", ImVec2(button, 0))) Press(&DebugUI::OnPlayPressed);
  Row("Next stage", &DebugUI::OnNextPressed, "Next shape", &DebugUI::OnNextShapePressed);
  Row("Win", &DebugUI::OnWinPressed, "+5000 gold", &DebugUI::OnAddCashPressed);
  Row("Bonus", &DebugUI::OnPlayBonusPressed, "Replay", &DebugUI::OnReplayPressed);
  if (ImGui::Button("Close", ImVec2(ImGui::GetContentRegionAvail().x, 0))) Press(&DebugUI::OnClosePressed);
  ImGui::End();
}
