#pragma once
// IUIBase: what every full screen answers, so the screen controller can show
// one main screen at a time and the game controller can give every screen
// the hooks before a level starts and after it ends. A separated screen (an
// overlay such as the common cash bar) is left alone by ShowOnly.

class IUIBase {
 public:
  virtual ~IUIBase() = default;
  virtual bool IsShown() const = 0;
  virtual bool IsSeparated() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void BeforeGameStart() = 0;
  virtual void AfterGameEnd() = 0;
};
