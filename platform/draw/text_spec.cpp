/*
 * Hashes every field of a TextSpec that its equality compares, so equal specs meet in the layout
 * cache.
 */
#include "platform/draw/text_spec.h"

#include <QHashFunctions>

size_t qHash(const TextSpec& spec, size_t seed)
{
    return qHashMulti(seed, spec.text, spec.font, spec.width, spec.max_height, spec.max_lines,
                      int(spec.direction), int(spec.wrap), spec.ellipsis, int(spec.align),
                      int(spec.valign), spec.line_spacing, spec.letter_spacing);
}
