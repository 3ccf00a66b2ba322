// gpsd's reports, one JSON line each, as the gpsd client takes them: every record they make is
// one the dispatch takes, every member read lies inside its report, and a fix gives one position
// however often gpsd reports it.

#include "link/fix_values.h"
#include "link/gpsd/gpsd_reports.h"
#include "link/gpsd/json_members.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "tests/fuzz/fuzz_files.h"

#include <cmath>
#include <string>

namespace {

bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

// The member reader answers views into the report itself, numbers that are numbers, and list
// objects that are braced.
void checkMembers(std::string_view report) {
    using namespace zt;
    for (std::string_view name : {"class", "time", "mode", "lat", "status", "devices"}) {
        if (const auto value = jsonMember(report, name))
            fuzz::expect(inside(*value, report), "a member outside its report");
        if (const auto number = jsonNumber(report, name))
            fuzz::expect(std::isfinite(*number), "a member's number that is not finite");
    }
    for (std::string_view name : {"satellites", "devices"}) {
        for (std::string_view object : jsonObjectList(report, name))
            fuzz::expect(inside(object, report) && object.size() >= 2 && object.front() == '{' &&
                             object.back() == '}',
                         "a list object that is not one");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    PacketDispatch dispatch;
    std::size_t positions = 0;
    FixValues records([&](const ReceivedRecord& record) {
        const std::uint8_t id = recordId(record);
        fuzz::expect(dispatch.dispatch(record), "a record the dispatch refuses");
        if (id == PacketId::position) {
            fuzz::expect(dispatch.fixDetails() != nullptr, "a position without its details");
            ++positions;
        }
    });
    GpsdReports reports(records);
    // A report ends at most the one fix gathered before it, a pass of time at most that one.
    const auto atMostOnePosition = [&](auto&& step) {
        const std::size_t before = positions;
        step();
        fuzz::expect(positions - before <= 1, "one report gives more than one position");
    };
    std::int64_t arrivedMs = 0;
    for (std::string_view text = fuzz::textOf(data, size); !text.empty();) {
        const std::size_t end = text.find('\n');
        const std::string_view report = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        checkMembers(report);
        arrivedMs += 100; // the reports 0.1 s apart, as a receiver's sentences come
        atMostOnePosition([&] { reports.handOnDue(arrivedMs); });
        atMostOnePosition([&] { reports.takeReport(report, arrivedMs); });
    }
    atMostOnePosition([&] { reports.flush(); });
    return 0;
}
