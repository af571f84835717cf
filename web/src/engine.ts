// What the screens ask of the engine, in the app's own terms. engine-wasm.ts is its one
// implementation, over the engine's WebAssembly module; nothing here works anything out.
export interface RoomState { ticked: boolean; length: string; width: string }
export interface Note { kind: 'fine' | 'error' | 'check' | 'unticked'; text: string }

// Amounts as the engine's bill document gives them: the cents are what is printed.
// Money is whole cents, exactly as printed; cents is null beyond what a number holds exactly,
// where the text still does.
export interface BillAmount { value: number | null; cents: number | null; text: string; money: string }
// A total line with the engine's label for it.
export interface BillTotalLine extends BillAmount { label: string; recordLabel: string }
export interface BillLine { row: number; item: string; unit: string; quantity: number | null; quantityText: string; unitPrice: number | null; rateText: string; amount: BillAmount }
export interface BillStage { name: string; heading: string; lines: BillLine[]; subtotal: BillAmount; labour: BillAmount; total: BillAmount; totals: BillTotalLine[] }
export interface BillRoom { row: number; name: string; length: number | null; width: number | null; area: number | null; lengthText: string; widthText: string }
export interface BillDocument {
  title: string; estimateName: string; madeAt: string; priceBookName: string; priceBookDate: string; pricesText: string;
  symbol: string; labourRate: number; rooms: BillRoom[]; stages: BillStage[];
  currency: string; rateDecimals: number; columnHeads: string[];
  subtotal: BillAmount; labour: BillAmount; rounding: BillAmount | null; grandTotal: BillAmount; totals: BillTotalLine[];
  unpricedItems: number; unpricedNote: string;
}
export interface Term { name: string; value: number | null; cell: string; derived: boolean }
export interface Explanation {
  row: number; item: string; unit: string; 'unit price': number | null;
  stages: { stage: string; cell: string; quantity: number | null; expression: string; terms: Term[]; words: string; 'unit price'?: number; cost?: number; labour?: number }[];
}
export interface Money { a: number | null; b: number | null; difference: number | null; aText: string; bText: string; differenceText: string; percentText: string }
export interface SizeSide { ticked: boolean; length: number | null; width: number | null; text: string }
export interface Comparison {
  symbol: string; roomCountA: number; roomCountB: number;
  rooms: { row: number; name: string; a: SizeSide; b: SizeSide; differs: boolean }[];
  dimensions: { row: number; label: string; value: { a: number | null; b: number | null; difference: number | null; aText: string; bText: string; differenceText: string } }[];
  stages: { name: string; total: Money }[];
  grandTotal: Money;
  items: { row: number; name: string; unit: string; cost: Money }[];
}
export interface PriceBook { name: string; date?: string; symbol: string; currency?: string; labour: number; prices: Record<string, number> }
export interface PriceRow { row: number; item: string; unit: string; price: string }

export interface Engine {
  roomNames(): string[];
  rows(): RoomState[];
  edit(index: number, row: RoomState): void;
  clear(): void;                            // every room empty and no total, as before any edit
  total(): string;
  bill(second: number): string;
  costs(): string;
  enquiry(): string;
  takeoff(): string;
  sizeNote(typed: string, ticked: boolean): Note;
  roomNote(row: RoomState): Note;
  billDocument(estimateName: string): BillDocument;
  billCsv(estimateName: string): string;   // as `boq --format csv --output -` writes it
  explain(what: string): Explanation;       // throws the reason there is none
  save(): string;                           // throws the reason the rooms cannot be saved
  load(text: string): void;                 // throws the reason a text is refused
  compare(a: string, b: string): Comparison;
  summarise(saveText: string): { rooms: string[]; total: string };  // throws when refused
  saveProblem(saveText: string): string;    // '' for a whole save; else why it is refused or damaged
  readonly maxSaveBytes: number;            // the most bytes a save text holds
  priceBook(): PriceBook;
  priceBookText(format: 'json' | 'csv'): string;
  priceRows(): PriceRow[];
  setPriceBook(text: string): void;         // JSON or CSV; throws the reason it is refused
  resetPriceBook(): void;
}
