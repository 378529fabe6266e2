/*
 * Supplies the default behaviour a client inherits for the optional events. Label and progress
 * events are dropped unless a client overrides them, while currency events are turned into the
 * general LogEvent that each client must provide.
 */
#include "services/analytics/AbstractAnalytics.h"

#include <string>

#include "foundation/text/TextFormat.h"

namespace Vantle {

void AbstractAnalytics::LogEvent(std::string_view, std::string_view) {}

void AbstractAnalytics::LogProgress(Analytics::ProgressStatus, const Analytics::IProgress&, std::optional<int>) {}

void AbstractAnalytics::LogEarnCurrency(std::string_view currency, int amount, std::string_view type,
                                        std::string_view id) {
  // The amount travels twice: earning 50 of "coins" sends "Earn coins" with the value 50 and the
  // text "50" in the data.
  const EventData data{{"source", std::string(type)}, {"id", std::string(id)}, {"amount", std::to_string(amount)}};
  LogEvent(TarsinExtra::TextFormat::Format("Earn {0}", currency), static_cast<float>(amount), data);
}

void AbstractAnalytics::LogSpendCurrency(std::string_view currency, int amount, std::string_view type,
                                         std::string_view id) {
  // Qualified: a client that overrides only the earn form keeps this event.
  AbstractAnalytics::LogEarnCurrency(currency, amount, type, id);
}

}  // namespace Vantle
