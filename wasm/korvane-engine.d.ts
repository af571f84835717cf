// The browser module of the Korvane engine: every figure and text is the engine's own, the same
// bytes as the native program gives. Load it with
//   import createKorvaneEngine from './korvane-engine.mjs';
//   const engine = await createKorvaneEngine();
//   const estimate = new engine.Estimate();
//   estimate.edit(2, true, '4', '3.5'); estimate.totalText();  // "$3984.15"
//   estimate.delete();  // the estimate lives in the module's memory until deleted

/** A text, or why there is none: exactly one of the two is not empty. */
export interface TextOrError {
  text: string;
  error: string;
}

/** What a typed size means for the user; text is empty when kind is "fine". */
export interface SizeNote {
  kind: 'fine' | 'error' | 'check' | 'unticked';
  text: string;
}

/** A room as the worksheet knows it: row 18 to 35 and its name ("MAIN LOUNGE"...). */
export interface RoomName {
  row: number;
  name: string;
}

/** One room row as it stands: the box, the stored sizes (NaN until set) and the typed texts. */
export interface RoomState extends RoomName {
  ticked: boolean;
  length: number;
  width: number;
  lengthText: string;
  widthText: string;
}

/** One estimate with its eighteen room rows, as the home screen holds them. */
export interface Estimate {
  /** Room k (0 to 17, in roomList order): its box and texts as they now stand; the whole
   *  estimate is worked out again. False for a k that is no room. */
  edit(k: number, ticked: boolean, lengthText: string, widthText: string): boolean;
  /** Every room 0 by 0 and unticked, no total; the price book stays. */
  clear(): void;
  /** The grand total as the header shows it ("$3984.15"); "" before the first edit. */
  totalText(): string;
  /** The bill of quantities as shared at second 0-59 of a minute (the second picks its items). */
  billText(second: number): string;
  /** The stage costs text. */
  stageCostsText(): string;
  /** The enquiry message sent to the maker. */
  enquiryText(): string;
  /** Every cell that is not 0, as `korvane-estimate cells` prints it. */
  cells(): string;
  /** The whole take-off as CSV, as `korvane-estimate takeoff` prints it. */
  takeoff(): string;
  /** The maker's web address the report footers print. */
  webAddress(): string;
  setWebAddress(address: string): void;
  /** The full bill of quantities as JSON: the heading, the rooms, every stage's lines with
   *  quantity, rate and amount (each amount with value, cents, text and money), the totals. */
  billDocumentJson(estimateName: string): string;
  /** The full bill as CSV, as `boq --format csv --output -` prints it. */
  billCsv(estimateName: string): string;
  /** How a figure was worked out, as `explain WHAT --format json` prints it. WHAT is a catalogue
   *  row (39-212) or item name, a dimension row (4-15) or label, row 36, or a cell such as D8. */
  explainJson(what: string): TextOrError;
  /** The save text of the rooms, or why they cannot be saved. */
  saveText(): TextOrError;
  /** A save text into the rooms, then the loaded house's estimate; "" or why it was refused
   *  (then nothing changed). */
  load(saveText: string): string;
  /** The eighteen room rows. */
  rooms(): RoomState[];
  /** A price book as JSON or CSV (told apart by its content); "" or why it was refused. */
  setPriceBook(text: string): string;
  /** Back to the built-in prices. */
  resetPriceBook(): void;
  /** The price book in use, as `korvane-estimate prices` prints it. */
  priceBookJson(): string;
  priceBookCsv(): string;
  /** Two save texts side by side, priced with this estimate's book: the comparison as JSON
   *  (rooms, dimensions, stage totals, grand total, the items whose cost differs). */
  compareJson(saveTextA: string, saveTextB: string): TextOrError;
  /** Frees the estimate's memory in the module. */
  delete(): void;
}

export interface KorvaneEngine {
  Estimate: { new (): Estimate };
  /** The note beside one typed size: an error whether or not the room is ticked, a check of an
   *  unlikely size only in a ticked room. */
  sizeNote(typed: string, ticked: boolean): SizeNote;
  /** The row's own note: "unticked" when sizes stand in a room that is not ticked. */
  roomNote(ticked: boolean, lengthText: string, widthText: string): SizeNote;
  /** The eighteen rooms in row order. */
  roomList(): RoomName[];
  /** "" for a whole save text; else why it is refused, or "This file is damaged: 7 of 18 rooms
   *  could be read." for one that was cut short or edited. */
  saveTextProblem(saveText: string): string;
  /** The most bytes a save text may hold; a larger file is no save. */
  readonly maxSaveTextBytes: number;
}

export interface KorvaneEngineOptions {
  /** The .wasm bytes, where the module should not fetch korvane-engine.wasm itself (node). */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where to find korvane-engine.wasm, given its file name. */
  locateFile?: (path: string, prefix: string) => string;
}

export default function createKorvaneEngine(options?: KorvaneEngineOptions): Promise<KorvaneEngine>;
