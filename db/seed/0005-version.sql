-- Version rows. Row -1: data version 1013 (the highest any client behaviour asks for), server build
-- 201201 (the server stamps its own at start), demo flag 0 (10 only after the demo data is loaded).
-- The variant rows of the client (1000161) and the server (1000201) let every client from version
-- 4.70 log in and set no upper limit.
INSERT INTO Tllistp (iID, iPara1, iPara6, iPara7) VALUES (-1, 1013, 201201, 0);
INSERT INTO Tllistp (iID, sPara1, iPara4, iPara5, sPara6) VALUES (1, '1000161', 470, 0, '');
INSERT INTO Tllistp (iID, sPara1, iPara4, iPara5, sPara6) VALUES (2, '1000201', 470, 0, '');

-- The login window lists the users (typed-user mode off).
INSERT INTO inisys (iID, iPara1, iflag) VALUES (-106, 0, 0);
