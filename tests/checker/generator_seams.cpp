// Where features meet: the host's own isolation with an object made inside
// it, panels shown and hidden while an object's source art is edited,
// compound paths holding groups, other plug-ins' groups with locked or
// hidden edit art, reference points near the canvas edge, axes that make a
// view near the edge of what can be drawn, settings changed and a document
// switched away from and back, a line drawn from an object's result, a
// command or a document switch during a press. And the dialogs the
// generator cannot foresee, tried before they are answered.
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "kit/canvas.h"
#include "tests/checker/catalog.h"
#include "tests/checker/generator.h"
#include "tests/checker/host_view.h"

namespace checker {

namespace {

const char* const kTransformations = "Orvane Transformations";
constexpr std::size_t kCrowded = 1500;

}  // namespace

bool Generator::crowded(const View& v) const { return v.state && v.state->arts.size() > kCrowded; }

Plan Generator::tryForDialog(const View& v, Plan act) {
    probe_ = Probe{act, v.host.dialogs().showings().size()};
    return act;
}

std::optional<Plan> Generator::answerProbe(const View& v) {
    if (!probe_) return std::nullopt;
    const Probe probe = *probe_;
    probe_.reset();
    const auto& showings = v.host.dialogs().showings();
    if (showings.size() <= probe.showings || v.buttonDown || rng_.chance(0.1)) return std::nullopt;
    const std::string title = showings.back().title;
    const std::string acts = answerActs(v, title);
    if (acts.empty()) return std::nullopt;
    // The same act again from its tool on, its dialog answered now.
    Plan plan = probe.act;
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (plan[i].text.rfind("tool ", 0) == 0) {
            plan.erase(plan.begin(), plan.begin() + static_cast<long>(i));
            break;
        }
    std::size_t trigger = plan.size();
    while (trigger > 0 && plan[trigger - 1].text.rfind("hold", 0) == 0) --trigger;
    if (trigger == 0) return std::nullopt;
    plan.insert(plan.begin() + static_cast<long>(trigger - 1), {"modal " + quoted(title) + acts, false, true});
    return plan;
}

Plan Generator::awayAndBack(const View& v) {
    sim::Documents& docs = v.host.documents();
    const std::vector<sim::DocId> ids = docs.documentIds();
    std::size_t here = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == docs.currentDocument()) here = i + 1;
    if (here == 0) return documents(v);
    Plan plan;
    if (ids.size() < 3 && (ids.size() == 1 || rng_.chance(0.5))) {
        pendingPage_ = {800.0, 600.0};
        plan.push_back({"new-document", true, false});
    } else {
        std::size_t other = 1 + rng_.below(ids.size() - 1);
        if (other >= here) ++other;
        plan.push_back({"switch-document " + std::to_string(other), true, false});
    }
    // Now and then something done there, with the same settings: art
    // made, and its style picked up with the line tool.
    if (rng_.chance(0.5)) {
        const std::string fill = rng_.chance(0.5) ? "rgb(1,0,0) stroke=rgb(0,0,1) width=4" : "gray(0.5)";
        plan.push_back({"rect " + newName("r") + " 40 40 60 30 fill=" + fill, false, false});
        if (rng_.chance(0.5)) {
            plan.push_back({"tool OrvDrawTool", false, false});
            plan.push_back({"hold option", false, false});
            plan.push_back({"click 40 40", false, false});
            plan.push_back({"hold", false, false});
        }
    }
    plan.push_back({"switch-document " + std::to_string(here), false, false});
    return plan;
}

Plan Generator::duringPress(const View& v) {
    Plan plan = toolGesture(v);
    std::size_t drag = 0;
    while (drag < plan.size() && plan[drag].text.rfind("drag", 0) != 0) ++drag;
    if (drag == plan.size()) return plan;
    // What the person does with the button still down.
    PlannedLine aside{"undo", false, false};
    const std::size_t open = v.host.documents().documentIds().size();
    const double r = rng_.real(0.0, 1.0);
    if (r < 0.35 && open > 1) {
        aside.text = "switch-document " + std::to_string(1 + rng_.below(open));
    } else if (r < 0.5) {
        aside.text = "new-document";
        pendingPage_ = {800.0, 600.0};
    } else if (r < 0.9) {
        const Plan menu = menuCommand(v, false);
        if (menu.empty()) return plan;
        aside = menu.back().text.rfind("hold", 0) == 0 ? menu[1] : menu.back();
    }
    plan.insert(plan.begin() + static_cast<long>(drag + 1), aside);
    return plan;
}

Plan Generator::seam(const View& v) {
    const bool isolated = v.state && v.state->isolated;
    switch (rng_.weighted({14, 10, 8, 6, 8, 10, 14, 8, 10, 8})) {
        case 0:
            // The host's own isolation, and an object made inside it.
            if (!isolated && !v.selectable.empty()) return {{"isolate " + rng_.pick(v.selectable), false, false}};
            return objectAct(v);
        case 1:
            // Panels shown and hidden while an object's source art is edited.
            if (!isolated && v.objectCurrent && panelVisible(v.host, kTransformations))
                return {{"panel " + quoted(kTransformations) + " click \"Edit Original\"", false, false}};
            if (isolated) {
                const std::string& panel = rng_.pick(Catalog::get().panels);
                return {{"panel " + quoted(panel) + (panelVisible(v.host, panel) && rng_.chance(0.5) ? " hide" : " show"),
                         false, false}};
            }
            return objectAct(v);
        case 2: return {{seamArtLine(v), false, false}};
        case 3: {
            // A reference point near the canvas edge.
            Plan plan{{"tool OrvTool", true, false}};
            const double edge = kit::kCanvasExtent - rng_.real(10.0, 5000.0);
            plan.push_back({"click " + number(rng_.chance(0.5) ? edge : -edge) + " " + number(rng_.real(0.0, v.height)), false,
                            false});
            return tryForDialog(v, plan);
        }
        case 4: {
            // Axes near a view that cannot be drawn.
            const std::string panel = "Orvane Projection";
            if (!panelVisible(v.host, panel)) return showPanel(panel);
            static const char* const fields[] = {"X (Left)", "Z (Right)", "Tilt", "Turn"};
            static const char* const values[] = {"0.000000001", "0.01", "89.99", "0", "90", "1", "89.9999", "45.001"};
            Plan plan;
            for (std::size_t i = 0, n = 1 + rng_.below(3); i < n; ++i)
                plan.push_back({"panel " + quoted(panel) + " type " + quoted(fields[rng_.below(4)]) + " " +
                                    quoted(values[rng_.below(8)]) + " return",
                                false, false});
            return plan;
        }
        case 5: {
            // A setting changed, to be taken to another document and back.
            const std::string panel = rng_.chance(0.6) ? "Orvane Draw Settings" : "Orvane Projection";
            if (!panelVisible(v.host, panel)) return showPanel(panel);
            return panelAct(v, panel);
        }
        case 6: return awayAndBack(v);
        case 7: return duringPress(v);
        case 8: {
            // A line drawn from the end of a plug-in group's result.
            std::vector<const ArtInfo*> ends;
            for (const ArtInfo& a : v.state->arts)
                if (a.place == Place::resultArt && a.type == sim::kPath && !a.points.empty() && !a.closed) ends.push_back(&a);
            if (ends.empty()) return objectAct(v);
            const ArtInfo* a = ends[rng_.below(ends.size())];
            const sim::HostPoint p = (rng_.chance(0.5) ? a->points.front() : a->points.back()).p;
            const double zoom = v.host.documents().zoom() > 0.0 ? v.host.documents().zoom() : 1.0;
            const double x = p.x + rng_.real(20.0, 90.0) / zoom, y = p.y - rng_.real(-40.0, 40.0) / zoom;
            return {{"tool OrvDrawTool", true, false},
                    {"press " + number(p.x) + " " + number(p.y), true, false},
                    {"drag " + number((p.x + x) / 2) + " " + number((p.y + y) / 2) + " " + number(x) + " " + number(y), false,
                     false},
                    {"release " + number(x) + " " + number(y), false, false}};
        }
        default: {
            // Rotate or Scale Art on Axis on what is selected, an object most.
            if (v.selected.empty()) return objectAct(v);
            const bool rotate = rng_.chance(0.5);
            const std::string tool = rotate ? "OrvRotateTool" : "OrvScaleTool";
            const sim::HostPoint at = pointNear(v);
            Plan plan;
            // An object laid on a face first, then turned or scaled there.
            if (v.objectCurrent && rng_.chance(0.6)) {
                static const char* const faces[] = {"Project to Left", "Project to Right", "Project to Top (Left)",
                                                    "Project to Top (Right)"};
                plan.push_back({"menu Axonometric " + quoted(faces[rng_.below(4)]), false, false});
            }
            plan.push_back({"tool " + tool, true, false});
            plan.push_back({"hold option", false, false});
            plan.push_back({"click " + number(at.x) + " " + number(at.y), false, false});
            plan.push_back({"hold", false, false});
            return tryForDialog(v, plan);
        }
    }
}

}  // namespace checker
