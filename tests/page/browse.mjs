// The browser that each of the page's tests in node drives: Chromium or
// Firefox, started by puppeteer-core over WebDriver BiDi with a profile of
// its own, and closed, its profile removed, however the test ends.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

// A busy machine may take seconds for one command.
export const LIMIT = 60000;

// Gives use() a page of engine's browser (puppeteer's "chrome" or
// "firefox", at executable), and returns what use() returns.
export async function browsed(engine, executable, use) {
  const profile = mkdtempSync(join(tmpdir(), "page-"));
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: engine,
      executablePath: executable,
      headless: true,
      protocol: "webDriverBiDi",
      protocolTimeout: LIMIT,
      userDataDir: profile,
      // The users are not root; Chromium started as root needs this.
      args: engine === "chrome" && process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    });
    const page = await browser.newPage();
    page.setDefaultTimeout(LIMIT);
    return await use(page);
  } finally {
    await browser?.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
