/*
 * Reads host-backed lists into plain ones, Y before X, and stops at the first text item, recording
 * which list held it.
 */
#include "charts/plotwick/plotdata.h"

#include "charts/plotwick/pytexts.h"
#include "common/status.h"

namespace plotwick {

PlotData materialised(const PlotData &data)
{
    using Item = PlotData::Item;
    using Text = PlotData::Text;
    if (!data.hostX && !data.hostY)
        return data;
    // The readers and the kept samples are not carried over, so lengthY() on the result relies on
    // `y` or textLengthY.
    PlotData out(data.x, data.y);
    out.text = data.text;
    out.textLengthY = data.textLengthY;
    if (data.hostY) {
        out.y.resize(data.hostYLength);
        switch (data.hostY(0, data.hostYLength, out.y.data())) {
        case Item::Number:
            break;
        case Item::Text:
            out.text = Text::InY;
            out.textLengthY = data.hostYLength;
            break;
        case Item::Bad:
            throw zentrix::Failure(badItem());
        }
    }
    // Text in Y already marks the data set, so X is then left unread.
    if (data.hostX && out.text == Text::None) {
        out.x.resize(data.hostXLength);
        // After a text item, `x` keeps its full length with the unread values at zero.
        for (qsizetype i = 0; i < data.hostXLength && out.text == Text::None; ++i) {
            switch (data.hostX(i, out.x[i])) {
            case Item::Number:
                break;
            case Item::Text:
                out.text = Text::InX;
                break;
            case Item::Bad:
                throw zentrix::Failure(badItem());
            }
        }
    }
    return out;
}

} // namespace plotwick
