#pragma once
// Consent operations shared by the analytics clients and the ad back-ends
// (which sit above analytics and include this from here).

namespace Vantle {

class IGdprAware {
 public:
  virtual ~IGdprAware() = default;
  virtual void GrantGdpr() = 0;
  virtual void RevokeGdpr() = 0;
};

}  // namespace Vantle
