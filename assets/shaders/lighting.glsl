// Soft daylight shared by the lit shaders: a wrapped diffuse term so the
// sides turned away from the light fall off gently instead of going black,
// a sky-to-ground ambient, and a faint highlight that grows with smoothness.
//
// The sky and the sun together are brighter than white, so the sum is
// exposed like a camera would: a surface facing both at full strength
// shows its albedo, never more. Without this every pale surface in the sun
// clips to cream and loses its colour and grain.
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;  // the way the light travels
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;

vec3 SurfaceNormal(vec3 n) {
  float len = length(n);
  return len > 1e-5 ? n / len : vec3(0.0, 1.0, 0.0);
}

// The scale that brings the brightest light a surface can receive (the
// whole sky plus the sun head on) down to 1 in its brightest channel;
// dimmer lights are left as they are.
float Exposure() {
  vec3 peak = u_AmbientSky + u_LightColor;
  return 1.0 / max(1.0, max(peak.r, max(peak.g, peak.b)));
}

vec3 SoftLight(vec3 albedo, vec3 normal, vec3 worldPosition, float smoothness) {
  vec3 n = SurfaceNormal(normal);
  vec3 l = normalize(-u_LightDirection);
  float ndl = dot(n, l);
  float diffuse = clamp((ndl + 0.45) / 1.45, 0.0, 1.0);
  vec3 ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5);
  vec3 v = normalize(u_CameraPosition - worldPosition);
  vec3 h = normalize(l + v);
  float shininess = mix(8.0, 96.0, smoothness);
  float highlight = pow(max(dot(n, h), 0.0), shininess) * smoothness * 0.3 * step(0.0, ndl);
  return (albedo * (ambient + u_LightColor * diffuse) + u_LightColor * highlight) * Exposure();
}
