// The help panel on a phone, by touch alone: the help button opens it, a video from the local ad
// network plays in the page's own interlude, its close button gives nothing, and a video watched
// to the end opens the hint page.
import { sleep, until } from './browser.mjs';
import { Fingers, locate, shown } from './touch.mjs';

const row = '/Chrome/HelpPanel/MainPage/HintRow';

export async function helps(page, check) {
  const fingers = new Fingers(page);
  const tap = async (path) => {
    const at = await locate(page, path);
    if (!at) throw new Error('no object at ' + path);
    await fingers.tap(at);
  };
  await tap('/Chrome/HelpButton');
  await until(page, shown('/Chrome/HelpPanel'), 'the help panel', 10000);
  await until(page, shown(row + '/Active'), 'a video ready for the hint', 15000);
  // Closed early: no hint, and the row waits for the next video.
  await tap(row);
  await until(page, shown('/AdInterlude/Screen'), 'the video', 10000);
  await sleep(1000);
  await tap('/AdInterlude/Screen/CloseButton');
  await until(page, `!${shown('/AdInterlude/Screen')}`, 'the video closed', 10000);
  check(!(await until(page, shown('/Chrome/HelpPanel/HintPage'), '', 300).catch(() => false)),
    'a video closed early by touch gives no hint');
  // Watched to the end: the hint page.
  await until(page, shown(row + '/Active'), 'the next video ready', 15000);
  await tap(row);
  await until(page, shown('/AdInterlude/Screen'), 'the second video', 10000);
  await until(page, shown('/Chrome/HelpPanel/HintPage'), 'the hint page after the video', 15000);
  check(true, 'the hint bought by touch: the video played out and the hint page opened');
  await tap('/Chrome/HelpPanel/HintPage/CloseButton');
  await until(page, `!${shown('/Chrome/HelpPanel')}`, 'the help panel closed', 10000);
}
