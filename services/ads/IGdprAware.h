#pragma once
// Consent operations shared by the ad back-ends and the analytics clients.

namespace Vantle {

class IGdprAware {
 public:
  virtual ~IGdprAware() = default;
  virtual void GrantGdpr() = 0;
  virtual void RevokeGdpr() = 0;
};

}  // namespace Vantle
