// The workpiece. The top face (uv2.x = 0) shows the wood with the paint laid
// over it by the paint's alpha, then the overlay's outlines and highlights;
// the glossy coat makes it shine. Walls (uv2.x = 1) show the wood a shade
// darker, as end grain reads. With _IsInvert the renderer culls the front
// faces instead (the shader names it so), and the back faces show plain wood
// lit from their own side: the inside of the shell. No discard here: it
// would cost the early depth test on every workpiece fragment.
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_UV0;
in vec2 v_UV1;
uniform sampler2D _MainTex;
uniform sampler2D _PaintTex;
uniform sampler2D _GlossyTex;
uniform sampler2D _OverlayTex;
uniform float _IsInvert;
uniform vec4 _Color;
out vec4 o_Color;

void main() {
  bool invert = _IsInvert > 0.5;
  vec3 albedo = texture(_MainTex, v_UV0).rgb * _Color.rgb;
  vec3 normal = invert ? -v_Normal : v_Normal;
  float gloss = 0.0;
  if (invert) {
    albedo *= 0.85;
  } else if (v_UV1.x > 0.5) {
    albedo *= 0.8;
  } else {
    vec4 paint = texture(_PaintTex, v_UV0);
    albedo = mix(albedo, paint.rgb, paint.a);
    gloss = texture(_GlossyTex, v_UV0).a;
    vec4 overlay = texture(_OverlayTex, v_UV0);
    albedo = mix(albedo, overlay.rgb, overlay.a);
  }
  vec3 lit = SoftLight(albedo, normal, v_WorldPosition, mix(0.1, 0.9, gloss));
  o_Color = vec4(lit + vec3(0.05) * gloss, 1.0);
}
