// A paint stencil: a translucent sheet (_Color) with a hole where the mask
// lets paint through, and the paint on top of it. While its layer is
// painted the paint shows whole (_PaintUseMask = 0); once the decal carries
// its own copy it shows only through the mask (_PaintUseMask = 1).
in vec2 v_UV0;
uniform sampler2D _PaintTex;
uniform sampler2D _Mask;
uniform float _PaintUseMask;
uniform vec4 _Color;
out vec4 o_Color;

void main() {
  float hole = texture(_Mask, v_UV0).a;
  vec4 paint = texture(_PaintTex, v_UV0);
  float paintAlpha = paint.a * (_PaintUseMask > 0.5 ? hole : 1.0);
  float sheetAlpha = _Color.a * (1.0 - hole);
  float alpha = paintAlpha + sheetAlpha * (1.0 - paintAlpha);
  vec3 rgb = alpha > 0.0 ? (paint.rgb * paintAlpha + _Color.rgb * sheetAlpha * (1.0 - paintAlpha)) / alpha : vec3(0.0);
  o_Color = vec4(rgb, alpha);
}
