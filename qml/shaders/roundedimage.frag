#version 440
// A picture with rounded corners: the texture's crop, faded out past a rounded outline
// (a signed distance, so the edge is anti-aliased at any size).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 crop;      // the part of the texture shown: x, y, width, height
    vec2 size;      // the item's size, in pixels
    float radius;   // of the top corners
    float bottomRadius;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * size;
    float r = min(p.y < size.y * 0.5 ? radius : bottomRadius, min(size.x, size.y) * 0.5);
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    fragColor = texture(source, crop.xy + qt_TexCoord0 * crop.zw) * coverage * qt_Opacity;
}
