// The workstation's print component for today's browsers, through the local print service.
// Load it with <script src="http://127.0.0.1:17358/ticketprint.js"></script> (the service
// serves it and fills in its own address), or from your own server after setting
// window.ticketprintService to the service's address.
//
//   var tp = new ActiveXObject("Ticketprint.ticketprint58");  // or: new Ticketprint58()
//   tp.initprinter(1, 0, 80, 120);
//   tp.startprint(); tp.wr(50, 50, "Hello"); tp.endprint();
//
// Every method blocks until the component has answered, as the in-process object did; a
// failure throws an Error whose message (and description) is the component's message text.
(function (global) {
  "use strict";

  var progId = "Ticketprint.ticketprint58";
  var methods = ["linewrite", "setuppage", "startprint", "newpage", "endprint", "lt",
                 "initprinter", "setfont", "wr", "ww", "ta", "gr", "dg"];

  function serviceAddress() {
    return String(global.ticketprintService || "http://127.0.0.1:17358").replace(/\/+$/, "");
  }

  function failure(text) {
    var error = new Error(text);
    error.description = text;
    return error;
  }

  function post(path, body) {
    var request = new XMLHttpRequest();
    try {
      request.open("POST", serviceAddress() + path, false);
      request.setRequestHeader("Content-Type", "application/json");
      request.send(JSON.stringify(body));
    } catch (e) {
      // The browser hides why: the service is not running, or it does not list this page's origin.
      throw failure("The print service at " + serviceAddress() +
                    " cannot be reached or does not accept this page");
    }
    var answer = null;
    try {
      answer = JSON.parse(request.responseText);
    } catch (e) {
      answer = null;
    }
    if (answer === null || typeof answer !== "object")
      throw failure("The print service answered " + request.status);
    if (answer.error !== undefined)
      throw failure(String(answer.error));
    return answer;
  }

  var open = {};

  function Ticketprint58() {
    var id = post("/objects", {}).object;
    var path = "/objects/" + encodeURIComponent(id);
    open[id] = path;
    var self = this;
    methods.forEach(function (name) {
      self[name] = function () {
        var args = Array.prototype.slice.call(arguments);
        var result = post(path + "/call", { method: name, args: args }).result;
        return result === null ? undefined : result;
      };
    });
    // Ends the object at once; otherwise it ends when the page goes away or stays unused.
    this.release = function () {
      if (open[id] === undefined)
        return;
      delete open[id];
      post(path + "/release", {});
    };
  }

  // A page that leaves tells the service, which would otherwise wait for the idle timeout.
  global.addEventListener("pagehide", function () {
    Object.keys(open).forEach(function (id) {
      navigator.sendBeacon(serviceAddress() + open[id] + "/release", "");
    });
    open = {};
  });

  global.Ticketprint58 = Ticketprint58;

  if (typeof global.ActiveXObject === "undefined") {
    global.ActiveXObject = function (name) {
      if (String(name).toLowerCase() !== progId.toLowerCase())
        throw failure("Automation server can't create object");
      return new Ticketprint58();
    };
  }
})(window);
