// The levels as the browser tests see them: each level's own solution (its scene's "solution"
// lines) and its mechanism, known by the component that runs it.
import { readFileSync } from 'node:fs';

// The component that makes a level's mechanism what it is, by the mechanism's name.
const mechanisms = {
  Dots: 'Dots', BoxPush: 'PushController', Clocks: 'Clocks', SlideBlocks: 'SlideBlocks',
  SnakeDots: 'SnakeDots', Sudoku: 'SudokuControl', ColumnBlocks: 'ColumnController',
  LoopDots: 'LoopDots', Loops: 'Loops', TurnClocks: 'TurnClocks', WaterColumns: 'WaterColumns',
  ArrowLoops: 'ArrowLoops', GoSlideBlocks: 'GoSlideBlocks', MatchLoops: 'MatchLoops',
  NoneDots: 'NoneDots', OfferDots: 'OfferDots', PusherBlocks: 'PusherSlideBlock',
  RankDots: 'RankDots', RotateClock: 'RotateClock', LoopClock: 'LoopClock', DayClock: 'DayClock',
};

export function level(n) {
  const text = readFileSync(`assets/scenes/Level${n}.json`, 'utf8');
  const types = new Set([...text.matchAll(/"type":\s*"(\w+)"/g)].map((m) => m[1]));
  const mechanism = Object.keys(mechanisms).find((m) => types.has(mechanisms[m])) || '?';
  return { n, mechanism, solution: JSON.parse(text).solution || [] };
}

export const allLevels = () => Array.from({ length: 100 }, (_, i) => level(i + 1));

// The first level of every mechanism, in level order.
export function firstOfEach() {
  const seen = new Map();
  for (const l of allLevels()) if (!seen.has(l.mechanism)) seen.set(l.mechanism, l);
  return [...seen.values()];
}
