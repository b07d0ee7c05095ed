// Fuzzes the scenario reader and runner. Inputs that parse as an object asking for more than
// 60 frames are cut to 60, so each run stays short; everything else goes in unchanged.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "inspect/scenario.h"
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "render/gfx.h"
#include "screens/front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        gfx_init_null();
    }
    enter_scratch_dir();
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_object() && j.contains("frames") && j["frames"].is_number() && j["frames"].get<double>() > 60) {
        j["frames"] = 60;
        std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        write_input("fuzz.json", reinterpret_cast<const uint8_t*>(s.data()), s.size());
    } else {
        write_input("fuzz.json", data, size);
    }
    std::ostringstream out, err;
    int status = run_scenario("fuzz.json", out, err);
    if (status != 0 && status != 2) abort();
    if (status == 2 && err.str().empty()) abort();  // a refusal always says why
    front.running = 1;
    return 0;
}
