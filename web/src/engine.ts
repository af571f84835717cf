// The one place that speaks to the engine's WebAssembly module. Every figure and every text
// comes from it; nothing here works anything out.
export interface RoomState { ticked: boolean; length: string; width: string }
export interface Note { kind: 'fine' | 'error' | 'check' | 'unticked'; text: string }
export interface BillAmount { value: number; cents: number | null }
export interface BillLine { row: number; item: string; unit: string; quantity: number; unitPrice: number; amount: BillAmount }
export interface BillStage { name: string; heading: string; lines: BillLine[]; rounding: number | null; subtotal: BillAmount; labour: BillAmount; total: BillAmount }
export interface BillRoom { row: number; name: string; length: number; width: number; area: number; lengthText: string; widthText: string }
export interface BillDocument {
  estimateName: string; madeAt: string; priceBookName: string; priceBookDate: string; symbol: string; labourRate: number;
  rooms: BillRoom[]; stages: BillStage[]; subtotal: BillAmount; labour: BillAmount; grandTotal: BillAmount;
}
export interface Term { name: string; value: number; cell: string; derived: boolean }
export interface Explanation {
  row: number; item: string; unit: string; 'unit price': number | null;
  stages: { stage: string; cell: string; quantity: number; expression: string; terms: Term[]; words: string; cost?: number; labour?: number }[];
}
export interface Comparison { [key: string]: unknown }
export interface PriceBook { name: string; date?: string; symbol: string; currency?: string; labour: number; prices: Record<string, number> }
export interface PriceRow { row: number; item: string; unit: string; price: number }

export interface Engine {
  roomNames(): string[];
  rows(): RoomState[];
  edit(index: number, row: RoomState): void;
  total(): string;
  bill(second: number): string;
  costs(): string;
  enquiry(): string;
  sizeNote(typed: string, ticked: boolean): Note;
  roomNote(row: RoomState): Note;
  billDocument(): BillDocument;
  billCsv(): string;
  explain(what: string): Explanation;
  save(): string;
  load(text: string): void;                 // throws the reason a text is refused
  compare(a: string, b: string): Comparison;
  summarise(saveText: string): { rooms: string[]; total: string };  // throws when refused
  priceBook(): PriceBook;
  priceBookText(format: 'json' | 'csv'): string;
  priceRows(): PriceRow[];
  setPriceBook(text: string): void;         // JSON or CSV; throws the reason it is refused
  resetPriceBook(): void;
}
