#pragma once

// The satellites the sky windows show: the sky a multi-system receiver reports with each
// epoch, or, from a receiver that reports none (the native one), its channels' satellites.

#include "common/gnss_sky.h"
#include "link/announced_record.h"

namespace zt {

class ShownSky {
  public:
    // Whether a record tells of the satellites.
    static bool tellsOfSatellites(const AnnouncedRecord& record) {
        return std::holds_alternative<GnssSky>(record) ||
               std::holds_alternative<ChannelRecord>(record);
    }
    // Takes the satellites a record tells of. Once a sky has come, the channel records (the
    // eight of it the Channel Data window shows) no longer change what is shown.
    void take(const AnnouncedRecord& record);
    // A Restart: the satellites of the run before are gone.
    void forget();
    const GnssSky& sky() const { return sky_; }

  private:
    GnssSky sky_;
    bool skyReported_ = false;
};

// The satellites in the order a list shows them: the used ones first, each part by signal,
// strongest first (those without one last), then by system and number.
GnssSky inListOrder(GnssSky sky);

} // namespace zt
