#pragma once
// The slot behind one outside service's port: one port is current at a
// time, the one installed, else a private stand-in made on first use, so a
// call never finds no port.
//
// Any thread may look the current port up while another installs one (an
// SDK's callback thread asks for the analytics port while a test installs
// its fake). Install publishes with release and Current reads with acquire,
// so a thread that finds a port also sees it fully made.
//
// The slot does not own what is installed: a port must outlive its
// installation, and its destructor calls Release so that a destroyed port
// is never current. Release changes the slot only when that port is the
// installed one, so a port going away never uninstalls another.
//
// The stand-in is one per StandIn type, a function-local static: it is made
// the first time Current finds nothing installed (never when a port is
// always installed) and destroyed at exit in the reverse order of its
// making, after anything it used while it was made. The slot itself holds
// only an atomic pointer, so it is constant-initialised and never destroyed
// before a port's destructor reaches it.

#include <atomic>
#include <type_traits>

namespace platform {

template <class Port, class StandIn>
class PortSlot {
 public:
  constexpr PortSlot() = default;
  PortSlot(const PortSlot&) = delete;
  PortSlot& operator=(const PortSlot&) = delete;

  // Makes port current; nullptr goes back to the stand-in.
  void Install(Port* port) { installed_.store(port, std::memory_order_release); }

  // Uninstalls port when it is the installed one; every port's destructor
  // calls this.
  void Release(Port* port) {
    installed_.compare_exchange_strong(port, nullptr, std::memory_order_acq_rel, std::memory_order_relaxed);
  }

  // The installed port, else the stand-in.
  Port& Current() {
    Port* port = installed_.load(std::memory_order_acquire);
    return port ? *port : StandInPort();
  }

  // Whether port is the installed one; never for nullptr or the stand-in.
  bool IsInstalled(const Port* port) const {
    return port != nullptr && installed_.load(std::memory_order_acquire) == port;
  }

 private:
  static Port& StandInPort() {
    static_assert(std::is_base_of_v<Port, StandIn>, "the stand-in must implement the port");
    static StandIn standIn;
    return standIn;
  }

  std::atomic<Port*> installed_{nullptr};
};

}  // namespace platform
