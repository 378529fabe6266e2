#pragma once
// Component's forwarding queries; GameObject must be complete here.



namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
