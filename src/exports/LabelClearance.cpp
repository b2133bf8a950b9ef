#include "exports/DiagramLayout.h"

#include <algorithm>
#include <cmath>

namespace orrinvale {

void ClearOfCurve(DiagramLayout::Edge& edge, double width) {
    const double half = static_cast<double>(edge.LabelLines.size()) * kLabelLineHeight / 2 + 2;
    double above = 0;  // how far the label must go up to clear the points below its centre
    double below = 0;  // or down, for the points above it
    for (std::size_t i = 0; i + 3 < edge.Curve.size(); i += 3) {
        const DiagramPoint* p = &edge.Curve[i];
        for (int k = 0; k <= 16; ++k) {
            const double t = k / 16.0;
            const double u = 1 - t;
            const double x = u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X + t * t * t * p[3].X;
            const double y = u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y + t * t * t * p[3].Y;
            if (std::abs(x - edge.LabelCentre.X) > width / 2) continue;
            const double dy = y - edge.LabelCentre.Y;
            if (dy >= 0 && dy < half) above = std::max(above, half - dy);
            if (dy < 0 && -dy < half) below = std::max(below, half + dy);
        }
    }
    if (above > 0 && below == 0) edge.LabelCentre.Y -= above;
    if (below > 0 && above == 0) edge.LabelCentre.Y += below;
}

}  // namespace orrinvale
