#pragma once
// ParameterSetter: keeps a member of a target object equal to a parameter's
// masked value, written at once and on every change. The member must take
// a SecuredDouble. It stops listening when destroyed.

#include <memory>
#include <string>

#include "framework/binding/DataBinder.h"
#include "framework/parameters/Parameter.h"

namespace Vantle {

class ParameterSetter {
 public:
  // A missing parameter, target or member logs "Something is NULL"; a member
  // that does not resolve on the target logs "Wrong member {0}.{1}".
  ParameterSetter(std::shared_ptr<IParameter> parameter, BindingValue target, std::string member);
  ~ParameterSetter();
  ParameterSetter(const ParameterSetter&) = delete;
  ParameterSetter& operator=(const ParameterSetter&) = delete;

  bool listening() const { return listening_; }

 private:
  // A change that finds no valid target logs "Some many thing must be wrong".
  void OnChanged(IParameter* parameter);
  void Write();

  std::shared_ptr<IParameter> parameter_;
  BindingValue target_;
  DataBinder::Wrapper wrapper_;
  IParameter::ChangedEvent::Handler handler_;
  bool listening_ = false;
};

}  // namespace Vantle
