// The engine's WebAssembly module behind the app's Engine: one estimate for the screen, and a
// scratch one for reading saves that are not on screen.
import createKorvaneEngine, { type Estimate, type TextOrError } from 'korvane-engine';
import type { Engine, PriceRow, RoomState } from './engine';
import { parseCsv } from './csv';

// The hashed address of the .wasm, given by the build.
declare const KORVANE_WASM_URL: string;

const textOf = (result: TextOrError) => {
  if (result.error) throw new Error(result.error);
  return result.text;
};
const refused = (error: string) => { if (error) throw new Error(error); };

export async function loadEngine(): Promise<Engine> {
  const module = await createKorvaneEngine({ locateFile: () => KORVANE_WASM_URL });
  const estimate: Estimate = new module.Estimate();
  const scratch: Estimate = new module.Estimate();
  const names = module.roomList().map((r) => r.name);
  // A save read aside is priced with the book on screen.
  const readAside = (text: string) => {
    scratch.clear();
    refused(scratch.setPriceBook(estimate.priceBookJson()));
    refused(scratch.load(text));
    return scratch;
  };
  return {
    roomNames: () => names,
    rows: () => estimate.rooms().map((r): RoomState => ({ ticked: r.ticked, length: r.lengthText, width: r.widthText })),
    edit: (index, row) => { estimate.edit(index, row.ticked, row.length, row.width); },
    clear: () => estimate.clear(),
    total: () => estimate.totalText(),
    bill: (second) => estimate.billText(second),
    costs: () => estimate.stageCostsText(),
    enquiry: () => estimate.enquiryText(),
    takeoff: () => estimate.takeoff(),
    sizeNote: (typed, ticked) => module.sizeNote(typed, ticked),
    roomNote: (row) => module.roomNote(row.ticked, row.length, row.width),
    billDocument: (name) => JSON.parse(estimate.billDocumentJson(name)),
    billCsv: (name) => estimate.billCsv(name),
    explain: (what) => JSON.parse(textOf(estimate.explainJson(what))),
    save: () => textOf(estimate.saveText()),
    load: (text) => refused(estimate.load(text)),
    compare: (a, b) => JSON.parse(textOf(estimate.compareJson(a, b))),
    summarise: (text) => {
      const aside = readAside(text);
      return { rooms: aside.rooms().filter((r) => r.ticked).map((r) => r.name), total: aside.totalText() };
    },
    saveProblem: (text) => module.saveTextProblem(text),
    maxSaveBytes: module.maxSaveTextBytes,
    priceBook: () => JSON.parse(estimate.priceBookJson()),
    priceBookText: (format) => format === 'json' ? estimate.priceBookJson() : estimate.priceBookCsv(),
    // The book's CSV is the one listing of every priced item with its name and unit.
    priceRows: () => parseCsv(estimate.priceBookCsv()).slice(1).filter((r) => r.length >= 4)
      .map(([row, item, unit, price]): PriceRow => ({ row: Number(row), item, unit, price })),
    setPriceBook: (text) => refused(estimate.setPriceBook(text)),
    resetPriceBook: () => estimate.resetPriceBook(),
  };
}
