// One palette a world: the few colours a world's pictures are laid in, so
// that its sky, its walls and its item share one set of paints.
#pragma once
#include <initializer_list>
#include <vector>

#include "image.h"

// The world's palette of at most `count` colours, chosen from the colours
// its painters used: the set is cut again and again along the channel
// where it spreads widest, so the darkest shadows and the brightest rims
// keep paints of their own however few pixels hold them. The key is no
// colour of a palette.
std::vector<Rgb> world_palette(std::initializer_list<const Image*> pictures, int count);
// How far apart two colours look: a weighted distance, the eye being most
// sensitive to green, least to blue.
long paint_distance(Rgb a, Rgb b);
// The picture with every pixel but the key set to its nearest paint.
Image in_palette(const Image& img, const std::vector<Rgb>& palette);
