// What a static object's name adds around its model: glows, halos, rings, stacked
// segments, light shafts and pools. Private to render/.
#pragma once

struct TMinimal;

// Called with the object's own texture still bound and depth writes as its model
// left them.
void DrawDecorations(const TMinimal& o);
