/*
 * Forwards general app requests to the native plugin and turns failed answers into plain defaults.
 * The system alert is the one exchange in two steps: ShowSystemAlert stores a callback and opens
 * the dialog, and OnNativeDialogClicked later takes the callback out and runs it with the button
 * number. The rate prompt is built on the same pair, so it shares the single callback slot with
 * other alerts.
 */
#include "framework/platform/Utils.h"

#include "engine/core/Debug.h"
#include "framework/platform/NativeCall.h"
#include "framework/platform/StoreUtils.h"

namespace {

constexpr std::string_view kUtils = platform::NativeClasses::Utils;

std::string JsonText(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text = "{";
  // The separator is written before every entry but the first, so there is no trailing comma and
  // an empty list gives {}.
  bool first = true;
  for (const auto& [key, value] : entries) {
    if (!first) text += ", ";
    first = false;
    text += "\"" + key + "\" : \"" + value + "\"";
  }
  return text + "}";
}

}  // namespace

void Utils::ShowSystemAlert(std::string_view title, std::string_view message, std::string_view okButton,
                            std::optional<std::string_view> cancelButton, std::optional<std::string_view> moreButton,
                            AlertCallback callback) {
  if (alertCallback) engine::Debug::LogError("Alert callback is not null");
  // Stored before the plugin is called, so an answer that arrives during the call already finds
  // its callback.
  alertCallback = std::move(callback);
  // An absent button is passed as null rather than as an empty text, so the plugin can tell the
  // two apart.
  NativeCall::Run(kUtils, "showAlertDialog",
                  {std::string(title), std::string(message), std::string(okButton),
                   NativeCall::TextOrNull(cancelButton), NativeCall::TextOrNull(moreButton)});
}

void Utils::OnNativeDialogClicked(int button) {
  // An answer with nothing pending is dropped, so a repeated click message for the same alert runs
  // the callback once.
  if (!alertCallback) return;
  // Cleared before the call, so the callback may open the next alert.
  AlertCallback callback = std::move(alertCallback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
  // HasPendingAlert and the check above rely on that.
  alertCallback = nullptr;
  callback(button);
}

void Utils::ShowRatePopup(std::string_view title, std::string_view message, std::string_view rateButton,
                          std::string_view cancelButton) {
  ShowSystemAlert(title, message, rateButton, cancelButton, std::nullopt, &Utils::RateAnswer);
}

void Utils::RateAnswer(int button) {
  // Button 0 is the rate button, passed as the alert's ok button; any other answer leaves the
  // store closed.
  if (button != 0) return;
  // A failed name lookup opens nothing, as a failure would have ended the answer.
  if (std::optional<std::string> package = NativeCall::Text(kUtils, "getPackageName")) StoreUtils::OpenStore(*package);
}

std::string Utils::ToJsonString(const std::vector<std::pair<std::string, std::string>>& dictionary) {
  return JsonText(dictionary);
}

// A result of 0 also stands for a failed call, so callers cannot tell the two apart.
int Utils::GetAppVersionCode() { return NativeCall::Int(kUtils, "getAppVersionCode").value_or(0); }

std::string Utils::GetAppVersionName() { return NativeCall::Text(kUtils, "getAppVersionName").value_or(""); }

std::string Utils::GetPackageName() { return NativeCall::Text(kUtils, "getPackageName").value_or(""); }

bool Utils::IsAppInstalled(std::string_view identifier) {
  return NativeCall::Bool(kUtils, "isAppInstalled", {std::string(identifier)}).value_or(false);
}

void Utils::OpenApp(std::string_view identifier) { NativeCall::Run(kUtils, "openApp", {std::string(identifier)}); }

void Utils::OpenDeveloperStore(std::string_view developerId) {
  // This method belongs to the plugin's StoreUtils class, not to the kUtils class used by the
  // other calls here.
  NativeCall::Run(platform::NativeClasses::StoreUtils, "openDeveloperStore", {std::string(developerId)});
}

void Utils::FinishActivity() { NativeCall::Run(kUtils, "finishActivity"); }

void Utils::ShowToast(std::string_view message) { NativeCall::Run(kUtils, "showToast", {std::string(message)}); }

std::string Utils::GetParameterDeeplink() { return NativeCall::Text(kUtils, "getParameterDeeplink").value_or(""); }

std::string Utils::Idfa() { return NativeCall::Text(kUtils, "getAdvertisingId").value_or(""); }

std::string Utils::VendorIdentifier() { return NativeCall::Text(kUtils, "getAdvertisingId").value_or(""); }

void Utils::OpenFacebook(std::string_view id) {
  Open(FacebookUri(id), std::string(FacebookWebAddress) + std::string(id));
}

void Utils::OpenFacebookPage(std::string_view id) {
  Open(FacebookPageUri(id), std::string(FacebookWebAddress) + std::string(id));
}

void Utils::OpenTwitter(std::string_view id) { Open(TwitterUri(id), std::string(TwitterWebAddress) + std::string(id)); }

void Utils::OpenInstagram(std::string_view id) {
  Open(InstagramUri(id), std::string(InstagramWebAddress) + std::string(id));
}

void Utils::Open(const std::string& /*uri*/, const std::string& /*fallbackUri*/) {}
