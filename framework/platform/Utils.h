#pragma once
// The app's door to the native plugin's general calls: the one system alert
// that may be open with its pending answer, the rate prompt, app facts, the
// store and social links, and the log form of a text dictionary.
//
// Every call goes to the current plugin (platform::NativePlugin). A failed
// call logs one error naming the plugin method and gives the empty answer
// (0, "", false), so a failure never escapes a frame.
//
// Alerts: the plugin answers later, on the main thread, with the native
// message "dialog:N"; the bootstrap passes N to OnNativeDialogClicked. Only
// the newest alert's callback is kept: a second alert while one is pending
// logs "Alert callback is not null" and the first alert's answer is lost.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Utils {
 public:
  using AlertCallback = std::function<void(int button)>;

  // Web addresses the social links fall back to, followed by the id.
  static constexpr std::string_view FacebookWebAddress = "https://www.facebook.com/";
  static constexpr std::string_view InstagramWebAddress = "https://www.instagram.com/";
  static constexpr std::string_view TwitterWebAddress = "https://twitter.com/";

  // cancelButton and moreButton may be absent; button 0 is always ok.
  static void ShowSystemAlert(std::string_view title, std::string_view message, std::string_view okButton,
                              std::optional<std::string_view> cancelButton, std::optional<std::string_view> moreButton,
                              AlertCallback callback);
  // Runs and clears the pending callback; without one, nothing.
  static void OnNativeDialogClicked(int button);
  static bool HasPendingAlert() { return static_cast<bool>(alertCallback); }

  // An alert with no third button whose first button opens this app's store page.
  static void ShowRatePopup(std::string_view title, std::string_view message, std::string_view rateButton,
                            std::string_view cancelButton);

  // {"key" : "value", "k2" : "v2"}, in the given order; nothing is escaped,
  // so the text is for log lines only.
  static std::string ToJsonString(const std::vector<std::pair<std::string, std::string>>& dictionary);
  // Any other dictionary of texts, in its own order.
  template <class Dictionary>
  static std::string ToJsonString(const Dictionary& dictionary) {
    return ToJsonString(std::vector<std::pair<std::string, std::string>>(dictionary.begin(), dictionary.end()));
  }

  static int GetAppVersionCode();
  static std::string GetAppVersionName();
  static std::string GetPackageName();
  static bool IsAppInstalled(std::string_view identifier);
  static void OpenApp(std::string_view identifier);
  static void OpenDeveloperStore(std::string_view developerId);
  static void FinishActivity();
  static void ShowToast(std::string_view message);
  static std::string GetParameterDeeplink();
  static std::string Idfa();
  static std::string VendorIdentifier();

  static std::string FacebookUri(std::string_view id) { return "fb://profile/" + std::string(id); }
  static std::string FacebookPageUri(std::string_view id) { return "fb://page?id=" + std::string(id); }
  static std::string InstagramUri(std::string_view id) { return "instagram://user?username=" + std::string(id); }
  static std::string TwitterUri(std::string_view id) { return "twitter://user?screen_name=" + std::string(id); }
  static void OpenFacebook(std::string_view id);
  static void OpenFacebookPage(std::string_view id);
  static void OpenTwitter(std::string_view id);
  static void OpenInstagram(std::string_view id);
  // Opening an app link with a web fallback is not supported here: nothing happens.
  static void Open(const std::string& uri, const std::string& fallbackUri);
  static void RegisterNotifications() {}
  static void ClearAppBadge() {}

  // Forgets a pending alert callback.
  static void ResetForTests() { alertCallback = nullptr; }

 private:
  static void RateAnswer(int button);

  static inline AlertCallback alertCallback;
};
