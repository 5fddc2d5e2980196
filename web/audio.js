// The audio worklet: plays the mixer's mono samples, which the page posts as they are rendered,
// from a queue; when the queue runs dry it plays silence and the page renders ahead again.
class SeasonsMixer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = new Float32Array(1 << 16);  // about 1.5 s at 44.1 kHz
    this.head = 0;
    this.size = 0;
    this.port.onmessage = (e) => this.push(e.data);
  }
  push(samples) {
    const q = this.queue;
    for (let i = 0; i < samples.length && this.size < q.length; i++, this.size++)
      q[(this.head + this.size) & (q.length - 1)] = samples[i];
  }
  process(inputs, outputs) {
    const out = outputs[0], q = this.queue;
    const n = out[0].length;
    for (let i = 0; i < n; i++) {
      let v = 0;
      if (this.size > 0) {
        v = q[this.head];
        this.head = (this.head + 1) & (q.length - 1);
        this.size--;
      }
      for (const channel of out) channel[i] = v;
    }
    return true;
  }
}
registerProcessor('seasons-mixer', SeasonsMixer);
