// A glyph drawn as one point, which a software renderer sets up for less than the two triangles of its box.
// The point is square and a little larger than the box; this keeps the pixels whose centres lie in the box, by
// the rule that triangles follow on their edges, and samples each where the triangles would. Only a pixel centre
// that falls exactly on a texel's edge may round to the other texel.
//   texCoord0.xy, texCoord1.xy: the top left and bottom right corners of the box, in pixels
//   texCoord2.xy, texCoord3.xy: the texture coordinates at those corners

vec4 Main() {
    vec2 pixel = gl_FragCoord.xy - 0.5;  // The device counts pixels from their centres.
    vec2 topLeft = texCoord0.xy, bottomRight = texCoord1.xy;
    if (any(lessThan(pixel, topLeft)) || any(greaterThanEqual(pixel, bottomRight))) discard;
    vec2 across = (pixel - topLeft) / (bottomRight - topLeft);
    return saturate(diffuse * Sample0(mix(texCoord2.xy, texCoord3.xy, across)));
}
